/*
 * Files ids by the bounds of their volumes and takes them out again. Where an id went is not
 * recorded: Remove works it out from the bounds by the same rules as Insert, so a change to one
 * needs the same change in the other. Insert also raises the reach that queries widen their box
 * by, and Remove never lowers it.
 */
#include "platform/physics/StaticGrid.h"

#include <algorithm>
#include <cmath>

namespace hi {

StaticGrid::CellRange StaticGrid::RangeOf(const Aabb& box) {
    // Floor, not truncation: -0.5 m belongs to cell -1, while truncating would put it in cell 0
    // with +0.5 m.
    auto cell = [](float v) { return static_cast<int>(std::floor(v / kCellSize)); };
    return {cell(box.min.x), cell(box.min.y), cell(box.min.z),
            cell(box.max.x), cell(box.max.y), cell(box.max.z)};
}

bool StaticGrid::IsSmall(const Aabb& box) {
    return box.max.x - box.min.x <= kCellSize && box.max.y - box.min.y <= kCellSize &&
           box.max.z - box.min.z <= kCellSize;
}

StaticGrid::CellRange StaticGrid::CentreCell(const Aabb& box) {
    Vec3 c = (box.min + box.max) * 0.5f;
    return RangeOf({c, c});
}

void StaticGrid::Add(std::vector<int>& list, int id) {
    // Grown by half, not doubled: a field fills its cells once and keeps them, and the room a
    // doubling leaves unused would be a third of the grid.
    if (list.size() == list.capacity()) list.reserve(list.size() + list.size() / 2 + 1);
    list.push_back(id);
}

// The last id fills the gap, so the order within a list is not kept.
bool StaticGrid::Drop(std::vector<int>& list, int id) {
    auto it = std::find(list.begin(), list.end(), id);
    if (it == list.end()) return false;
    *it = list.back();
    list.pop_back();
    return true;
}

void StaticGrid::Insert(int id, const Aabb& box) {
    ++count_;
    if (IsSmall(box)) {
        Vec3 half = (box.max - box.min) * 0.5f;
        // Room for the rounding of the centre and of the query's widened bounds.
        float reach = std::max({half.x, half.y, half.z}) * 1.001f + 1e-3f;
        reach_ = std::max(reach_, reach);
        CellRange c = CentreCell(box);
        Add(cells_[Key(c.x0, c.y0, c.z0)], id);
        return;
    }
    CellRange r = RangeOf(box);
    // Bounds from 0 to 3 m on each axis touch 8 cells and are filed in each; from 0 to 8 m they
    // touch 125 and go to the oversize list.
    if (r.Count() > kMaxCellsPerEntry) {
        oversize_.push_back({id, box});
        return;
    }
    for (int z = r.z0; z <= r.z1; ++z)
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x) Add(cells_[Key(x, y, z)], id);
}

void StaticGrid::Remove(int id, const Aabb& box) {
    const bool small = IsSmall(box);
    CellRange r = small ? CentreCell(box) : RangeOf(box);
    bool found = false;
    if (!small && r.Count() > kMaxCellsPerEntry) {
        auto it =
            std::find_if(oversize_.begin(), oversize_.end(), [id](const Huge& h) { return h.id == id; });
        if (it != oversize_.end()) {
            *it = oversize_.back();
            oversize_.pop_back();
            found = true;
        }
    } else {
        for (int z = r.z0; z <= r.z1; ++z)
            for (int y = r.y0; y <= r.y1; ++y)
                for (int x = r.x0; x <= r.x1; ++x) {
                    auto it = cells_.find(Key(x, y, z));
                    if (it == cells_.end() || !Drop(it->second, id)) continue;
                    found = true;
                    // Emptied cells are erased, so the map does not keep places volumes have left.
                    if (it->second.empty()) cells_.erase(it);
                }
    }
    // An id that was not found leaves the count alone, and one found in several cells lowers it
    // once.
    if (found) --count_;
}

}  // namespace hi
