#include "platform/physics/StaticGrid.h"

#include <algorithm>
#include <cmath>

namespace hi {

StaticGrid::CellRange StaticGrid::RangeOf(const Aabb& box) {
    auto cell = [](float v) { return static_cast<int>(std::floor(v / kCellSize)); };
    return {cell(box.min.x), cell(box.min.y), cell(box.min.z),
            cell(box.max.x), cell(box.max.y), cell(box.max.z)};
}

void StaticGrid::Insert(int id, const Aabb& box) {
    ++count_;
    CellRange r = RangeOf(box);
    if (r.Count() > kMaxCellsPerEntry) {
        oversize_.push_back({id, box});
        return;
    }
    for (int z = r.z0; z <= r.z1; ++z)
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x) {
                // Grown by half, not doubled: a field fills its cells once and keeps them, and
                // the room a doubling leaves unused would be a third of the grid.
                std::vector<Entry>& list = cells_[Key(x, y, z)];
                if (list.size() == list.capacity()) list.reserve(list.size() + list.size() / 2 + 1);
                list.push_back({id, box});
            }
}

void StaticGrid::Remove(int id, const Aabb& box) {
    auto drop = [id](std::vector<Entry>& list) {
        auto it = std::find_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; });
        if (it == list.end()) return false;
        *it = list.back();
        list.pop_back();
        return true;
    };
    CellRange r = RangeOf(box);
    bool found = false;
    if (r.Count() > kMaxCellsPerEntry) {
        found = drop(oversize_);
    } else {
        for (int z = r.z0; z <= r.z1; ++z)
            for (int y = r.y0; y <= r.y1; ++y)
                for (int x = r.x0; x <= r.x1; ++x) {
                    auto it = cells_.find(Key(x, y, z));
                    if (it == cells_.end() || !drop(it->second)) continue;
                    found = true;
                    if (it->second.empty()) cells_.erase(it);
                }
    }
    if (found) --count_;
}

}  // namespace hi
