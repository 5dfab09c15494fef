// The grid that holds static triggers: what goes in comes out again, whatever its size.

#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
}  // namespace hi::test
