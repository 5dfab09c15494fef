#pragma once
// Exact overlap tests between collider volumes placed in the world, for the static-trigger grid
// (those triggers never enter Bullet). Internal to platform/physics.

#include <cstdint>

#include "platform/physics/Collider.h"
#include "platform/scene/Math.h"

namespace hi {

// A collider's volume in world space, scale already applied.
struct ShapeInstance {
    ColliderShape kind = ColliderShape::Sphere;
    std::uint8_t axis = 1;  // capsule: local axis of the segment (beside the kind: every plant has one)
    Vec3 position;          // centre of the volume
    Quat rotation;
    Vec3 halfExtents;      // box
    float radius = 0;      // sphere, capsule
    float halfLength = 0;  // capsule: half the length of its inner segment
};

struct Aabb {
    Vec3 min, max;
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

// The volume of `c` where its transform puts it now; `scaleOut` gets the lossy scale used.
ShapeInstance ShapeOf(const Collider& c, Vec3* scaleOut = nullptr);
Aabb BoundsOf(const ShapeInstance& s);
// True when the volumes share interior points (touching surfaces do not count).
bool ShapesOverlap(const ShapeInstance& a, const ShapeInstance& b);

}  // namespace hi
