// The grid that holds static triggers: what goes in comes out again, whatever its size.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/physics/StaticGrid.h"

namespace hi::test {
namespace {

Aabb BoxAt(Vec3 centre, float half) {
    return {centre - Vec3{half, half, half}, centre + Vec3{half, half, half}};
}

TEST(StaticGrid, VolumesOfEverySizeLeaveWithoutATrace) {
    // A pebble kept by its centre, a barn in every cell it touches, a meadow in the list every
    // query scans; each removed with the bounds it went in with.
    const Aabb boxes[] = {BoxAt({1.9f, 0, 0}, 0.25f), BoxAt({20, 0, 0}, 3), BoxAt({0, 0, 0}, 150)};
    StaticGrid grid;
    std::vector<std::uint32_t> seen(3, 0);
    std::uint32_t stamp = 0;
    auto found = [&](const Aabb& query) {
        std::vector<int> ids;
        grid.Query(query, seen, ++stamp, [&](int id) { ids.push_back(id); });
        return ids;
    };
    for (int id = 0; id < 3; ++id) grid.Insert(id, boxes[id]);
    EXPECT_EQ(grid.size(), 3u);
    for (int id = 0; id < 3; ++id) {
        std::vector<int> ids = found(boxes[id]);
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << "volume " << id;
    }
    for (int id = 0; id < 3; ++id) {
        grid.Remove(id, boxes[id]);
        EXPECT_EQ(grid.size(), static_cast<std::size_t>(2 - id));
        std::vector<int> ids = found(boxes[id]);
        EXPECT_EQ(std::find(ids.begin(), ids.end(), id), ids.end()) << "volume " << id << " is still there";
    }
    EXPECT_TRUE(grid.empty());
}

TEST(StaticGrid, ManyVolumesComingAndGoingAreAllFound) {
    // A field's worth of plants in cells that fill, empty and fill again: each query must
    // report every volume still in the grid that overlaps it, and none that left.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> at(-40, 40), size(0.05f, 0.9f);
    const int n = 3000;
    std::vector<Aabb> boxes;
    std::vector<bool> in(n, false);
    StaticGrid grid;
    std::vector<std::uint32_t> seen(n, 0);
    std::uint32_t stamp = 0;
    for (int id = 0; id < n; ++id) {
        // Most small (one cell each), some spanning several cells.
        float half = id % 10 == 0 ? 2.5f : size(rng);
        boxes.push_back(BoxAt({at(rng), at(rng) * 0.05f, at(rng)}, half));
    }
    for (int round = 0; round < 4; ++round) {
        for (int id = 0; id < n; ++id) {
            bool want = (id * 7 + round * 3) % 5 < 3;
            if (want == in[id]) continue;
            if (want)
                grid.Insert(id, boxes[id]);
            else
                grid.Remove(id, boxes[id]);
            in[id] = want;
        }
        EXPECT_EQ(grid.size(), static_cast<std::size_t>(std::count(in.begin(), in.end(), true)));
        for (int q = 0; q < 200; ++q) {
            Aabb query = BoxAt({at(rng), 0, at(rng)}, 1.5f);
            std::vector<bool> reported(n, false);
            grid.Query(query, seen, ++stamp, [&](int id) { reported[id] = true; });
            for (int id = 0; id < n; ++id) {
                if (reported[id]) {
                    EXPECT_TRUE(in[id]) << "round " << round << ": volume " << id << " left the grid";
                }
                if (in[id] && boxes[id].Overlaps(query)) {
                    EXPECT_TRUE(reported[id]) << "round " << round << ": volume " << id << " was not found";
                }
            }
        }
    }
}

}  // namespace
}  // namespace hi::test
