#pragma once
// Ways round the walls for the autopilot. The car drives straight at its goal, which works in
// the open; a pond or a bay of the coast between the car and its goal stops it. Then the
// autopilot asks for a route: the walls (the island's coasts and ponds, the yard's houses) are
// laid on a grid of half-metre cells, widened by the car's half width, and the shortest way
// over free cells is searched.
//
//   BotRoutes routes;
//   routes.Plan(car, goal);                 // once the straight way has failed
//   Vec3 next; if (routes.Next(car, next))  // each frame: steer at `next`

#include <cstdint>
#include <vector>

#include "platform/scene/Math.h"

namespace hi {

class BotRoutes {
public:
    // Lays the walls standing now on the grid (call again after a travel).
    void Build();
    // Searches the way from `from` to `to`; false (and no route) when none is found.
    bool Plan(Vec3 from, Vec3 to);
    // The point to steer at along the route; false once the route is done or dropped.
    bool Next(Vec3 car, Vec3& point);
    void Drop() { route_.clear(); }
    bool Active() const { return !route_.empty(); }

private:
    int CellOf(float x, float z) const;
    Vec3 CentreOf(int cell) const;
    // The free cell nearest `cell` (itself when free), or -1.
    int NearestFree(int cell) const;

    float minX_ = 0, minZ_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> blocked_;
    std::vector<Vec3> route_;  // points still ahead, nearest first
};

}  // namespace hi
