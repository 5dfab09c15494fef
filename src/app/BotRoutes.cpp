/*
 * Finds ways round standing walls on a flat grid over world x and z. Build turns the solid box
 * colliders into blocked cells, Plan searches those cells and leaves world points in route_, and
 * Next uses the points up as the car moves. The grid is a snapshot: until Build has found a wall
 * it has no cells, every place counts as outside it and Plan returns false. Cells are numbered row
 * by row, and -1 stands for no cell throughout.
 */
#include "app/BotRoutes.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

#include "platform/physics/BoxCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace hi {
namespace {

constexpr float kCell = 0.5f;
// Half the car's width and a little room: cells this near a wall are not driven through.
constexpr float kClearance = 1.0f;
// What the car bumps into stands between these heights; the ground lies below.
constexpr float kLowest = 0.3f;
constexpr float kHighest = 1.5f;
// A route point counts as reached this near.
constexpr float kReached = 0.8f;
// Steps of the route looked ahead of the car.
constexpr std::size_t kLookAhead = 3;
// A goal on a blocked cell (a pad between rails and houses) is reached at the nearest free cell
// this many cells away at most.
constexpr int kFarthestFree = 40;

struct Box {
    float minX, maxX, minZ, maxZ;
};

}  // namespace

void BotRoutes::Build() {
    std::vector<Box> boxes;
    float minX = std::numeric_limits<float>::max(), minZ = minX, maxX = -minX, maxZ = -minX;
    for (BoxCollider* box : Engine::Get().FindObjectsOfType<BoxCollider>()) {
        // Triggers stop nothing, and a collider with a rigidbody may move away from the cells it
        // would block.
        if (box->isTrigger() || box->attachedRigidbody()) continue;
        const Transform* t = box->transform();
        const Vec3 scale = t->lossyScale();
        // A mirrored object has a negative scale; without fabs its box would have its least and
        // greatest edges swapped and block no cells.
        const Vec3 half(std::fabs(scale.x * box->size().x) / 2, std::fabs(scale.y * box->size().y) / 2,
                        std::fabs(scale.z * box->size().z) / 2);
        const Vec3 at = t->position() +
                        Vec3(box->center().x * scale.x, box->center().y * scale.y, box->center().z * scale.z);
        // Only the height is tested here: a ground box whose top lies at 0 is skipped, or it would
        // block the whole island.
        if (at.y + half.y < kLowest || at.y - half.y > kHighest) continue;
        boxes.push_back({at.x - half.x, at.x + half.x, at.z - half.z, at.z + half.z});
        minX = std::min(minX, at.x - half.x);
        maxX = std::max(maxX, at.x + half.x);
        minZ = std::min(minZ, at.z - half.z);
        maxZ = std::max(maxZ, at.z + half.z);
    }
    route_.clear();
    // A width of 0 makes CellOf answer -1 for every place, so Plan fails without touching the
    // empty grid.
    if (boxes.empty()) {
        width_ = height_ = 0;
        blocked_.clear();
        return;
    }
    // The margin of 2 exceeds kClearance, so a free rim stays round the outermost walls. Walls
    // spanning 10 units give 28 columns, of which at most 2 to 26 are blocked.
    minX_ = minX - 2;
    minZ_ = minZ - 2;
    width_ = static_cast<int>(std::ceil((maxX + 2 - minX_) / kCell));
    height_ = static_cast<int>(std::ceil((maxZ + 2 - minZ_) / kCell));
    blocked_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    for (const Box& b : boxes) {
        const int c0 = std::max(0, static_cast<int>((b.minX - kClearance - minX_) / kCell));
        const int c1 = std::min(width_ - 1, static_cast<int>((b.maxX + kClearance - minX_) / kCell));
        const int r0 = std::max(0, static_cast<int>((b.minZ - kClearance - minZ_) / kCell));
        const int r1 = std::min(height_ - 1, static_cast<int>((b.maxZ + kClearance - minZ_) / kCell));
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) blocked_[static_cast<std::size_t>(r * width_ + c)] = 1;
    }
}

int BotRoutes::CellOf(float x, float z) const {
    // floor, not a plain cast: a cast would turn -0.3 into 0 and take a place just outside the
    // grid for column 0.
    const int c = static_cast<int>(std::floor((x - minX_) / kCell));
    const int r = static_cast<int>(std::floor((z - minZ_) / kCell));
    if (c < 0 || r < 0 || c >= width_ || r >= height_) return -1;
    return r * width_ + c;
}

Vec3 BotRoutes::CentreOf(int cell) const {
    // With 28 columns, cell 59 is column 3 of row 2, and its centre lies 1.75 and 1.25 units from
    // the grid's corner.
    return Vec3(minX_ + (static_cast<float>(cell % width_) + 0.5f) * kCell, 0,
                minZ_ + (static_cast<float>(cell / width_) + 0.5f) * kCell);
}

// Searches square rings outwards, up to 40 cells or 20 units. Within a ring the first free cell in
// scan order wins, so a corner may be taken before a straight neighbour.
int BotRoutes::NearestFree(int cell) const {
    if (cell < 0) return -1;
    if (!blocked_[static_cast<std::size_t>(cell)]) return cell;
    const int r0 = cell / width_, c0 = cell % width_;
    for (int ring = 1; ring <= kFarthestFree; ++ring)
        for (int dr = -ring; dr <= ring; ++dr)
            for (int dc = -ring; dc <= ring; ++dc) {
                if (std::max(std::abs(dr), std::abs(dc)) != ring) continue;
                const int r = r0 + dr, c = c0 + dc;
                if (r < 0 || c < 0 || r >= height_ || c >= width_) continue;
                if (!blocked_[static_cast<std::size_t>(r * width_ + c)]) return r * width_ + c;
            }
    return -1;
}

bool BotRoutes::Plan(Vec3 from, Vec3 to) {
    route_.clear();
    const int start = NearestFree(CellOf(from.x, from.z));
    const int goal = NearestFree(CellOf(to.x, to.z));
    if (start < 0 || goal < 0) return false;
    // Breadth first over the eight neighbours; diagonal steps only where both sides are free,
    // so the route never cuts a wall's corner.
    std::vector<int> cameFrom(blocked_.size(), -1);
    std::deque<int> todo{start};
    // The start is its own parent: it counts as seen, since -1 means unseen, and the walk back
    // from the goal ends there.
    cameFrom[static_cast<std::size_t>(start)] = start;
    auto freeAt = [&](int r, int c) {
        return r >= 0 && c >= 0 && r < height_ && c < width_ &&
               !blocked_[static_cast<std::size_t>(r * width_ + c)];
    };
    while (!todo.empty() && cameFrom[static_cast<std::size_t>(goal)] < 0) {
        const int cell = todo.front();
        todo.pop_front();
        const int r = cell / width_, c = cell % width_;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                if ((dr == 0 && dc == 0) || !freeAt(r + dr, c + dc)) continue;
                if (dr != 0 && dc != 0 && (!freeAt(r + dr, c) || !freeAt(r, c + dc))) continue;
                const int next = (r + dr) * width_ + (c + dc);
                // The first parent stays. Cells are reached in order of step count, so the route
                // has the fewest steps, a diagonal counting as one.
                if (cameFrom[static_cast<std::size_t>(next)] >= 0) continue;
                cameFrom[static_cast<std::size_t>(next)] = cell;
                todo.push_back(next);
            }
    }
    if (cameFrom[static_cast<std::size_t>(goal)] < 0) return false;
    for (int cell = goal; cell != start; cell = cameFrom[static_cast<std::size_t>(cell)])
        route_.push_back(CentreOf(cell));
    std::reverse(route_.begin(), route_.end());
    // The exact target comes last, even when the search ended at a free cell beside it. If start
    // and goal share a cell, it is the only point.
    route_.push_back(Vec3(to.x, 0, to.z));
    return true;
}

bool BotRoutes::Next(Vec3 car, Vec3& point) {
    // Points passed (or nearly) are dropped; the car steers a few steps ahead.
    auto near = [&](const Vec3& p) {
        const float dx = p.x - car.x, dz = p.z - car.z;
        return dx * dx + dz * dz < kReached * kReached;
    };
    std::size_t passed = 0;
    // The furthest near point wins and takes those before it along: near index 2 drops three
    // points. Looking at four points at most keeps a later stretch that passes close to the car
    // from cutting the route short.
    for (std::size_t i = 0; i < route_.size() && i <= kLookAhead; ++i)
        if (near(route_[i])) passed = i + 1;
    route_.erase(route_.begin(), route_.begin() + static_cast<std::ptrdiff_t>(passed));
    if (route_.empty()) return false;
    // Steers at the third point left, or the last one when fewer remain.
    point = route_[std::min(kLookAhead - 1, route_.size() - 1)];
    return true;
}

}  // namespace hi
