/*
 * Files volume ids under the cells of a spatial hash and takes them out again. Insert and Remove
 * each derive the route from the box alone (centre cell, every touched cell, or the oversize
 * list), so both must be given the same bounds. Cells live in two dense parallel arrays, keys_ and
 * lists_, with table_ pointing into them. CellAt appends to the arrays and EraseCell closes gaps
 * in them, so a list's address holds only until the next call of either.
 */
#include "platform/physics/StaticGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace hi {

StaticGrid::CellRange StaticGrid::RangeOf(const Aabb& box) {
    // Floor, not a plain cast: with 2 m cells, -0.5 gives cell -1, where truncation would give 0
    // and merge the cells on both sides of zero.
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
    // A box of no size gives equal lower and upper cells, so Remove's loops visit exactly one.
    return RangeOf({c, c});
}

void StaticGrid::Add(std::vector<int>& list, int id) {
    // Grown by half, not doubled: a field fills its cells once and keeps them, and the room a
    // doubling leaves unused would be a third of the grid.
    if (list.size() == list.capacity()) list.reserve(list.size() + list.size() / 2 + 1);
    list.push_back(id);
}

bool StaticGrid::Drop(std::vector<int>& list, int id) {
    auto it = std::find(list.begin(), list.end(), id);
    if (it == list.end()) return false;
    *it = list.back();
    list.pop_back();
    return true;
}

const std::vector<int>* StaticGrid::FindCell(std::uint64_t key) const {
    // Until the first Rehash there are no places to probe, and shift_ is still 64, too wide a
    // shift for Home.
    if (table_.empty()) return nullptr;
    for (std::size_t i = Home(key); table_[i] != 0; i = Next(i))
        if (keys_[table_[i] - 1] == key) return &lists_[table_[i] - 1];
    return nullptr;
}

std::vector<int>& StaticGrid::CellAt(std::uint64_t key) {
    if (const std::vector<int>* list = FindCell(key)) return const_cast<std::vector<int>&>(*list);
    // Grows before probing, since Home depends on the table's size. The first cell makes 64
    // places; the 33rd (33 * 2 = 66 > 64) makes 128.
    if ((lists_.size() + 1) * 2 > table_.size()) Rehash(std::max<std::size_t>(64, table_.size() * 2));
    std::size_t i = Home(key);
    while (table_[i] != 0) i = Next(i);
    keys_.push_back(key);
    lists_.emplace_back();
    table_[i] = static_cast<std::uint32_t>(lists_.size());
    return lists_.back();
}

void StaticGrid::EraseCell(std::uint64_t key) {
    // The key must be present: this probe does not stop at an empty place.
    std::size_t hole = Home(key);
    while (keys_[table_[hole] - 1] != key) hole = Next(hole);
    const std::uint32_t gone = table_[hole] - 1;
    // Close the hole: later entries of the same run that may not skip it move back into it.
    for (std::size_t i = Next(hole); table_[i] != 0; i = Next(i)) {
        const std::size_t home = Home(keys_[table_[i] - 1]);
        // An entry stays if its home lies after the hole, up to its own place, going round the
        // end. With the hole at 5 and the entry at 7, home 6 stays and home 4 moves.
        const bool between = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
        if (between) continue;
        table_[hole] = table_[i];
        hole = i;
    }
    table_[hole] = 0;
    // The last list fills the gap its erased one leaves.
    const auto last = static_cast<std::uint32_t>(lists_.size() - 1);
    if (gone != last) {
        std::size_t at = Home(keys_[last]);
        while (table_[at] != last + 1) at = Next(at);
        table_[at] = gone + 1;
        keys_[gone] = keys_[last];
        lists_[gone] = std::move(lists_[last]);
    }
    keys_.pop_back();
    lists_.pop_back();
}

void StaticGrid::Rehash(std::size_t places) {
    table_.assign(places, 0);
    // Home keeps the hash's top bits: 64 places give a shift of 58, leaving 6 bits, 0 to 63.
    shift_ = 64 - std::countr_zero(places);
    for (std::size_t l = 0; l < keys_.size(); ++l) {
        std::size_t i = Home(keys_[l]);
        while (table_[i] != 0) i = Next(i);
        table_[i] = static_cast<std::uint32_t>(l + 1);
    }
}

void StaticGrid::Insert(int id, const Aabb& box) {
    ++count_;
    if (IsSmall(box)) {
        Vec3 half = (box.max - box.min) * 0.5f;
        // Room for the rounding of the centre and of the query's widened bounds.
        float reach = std::max({half.x, half.y, half.z}) * 1.001f + 1e-3f;
        // Remove never lowers this, so it still covers every small volume left.
        reach_ = std::max(reach_, reach);
        CellRange c = CentreCell(box);
        Add(CellAt(Key(c.x0, c.y0, c.z0)), id);
        return;
    }
    CellRange r = RangeOf(box);
    // A span of 4 x 4 x 4 cells (64) is still filed by cell; 5 x 4 x 4 (80) is not.
    if (r.Count() > kMaxCellsPerEntry) {
        oversize_.push_back({id, box});
        return;
    }
    for (int z = r.z0; z <= r.z1; ++z)
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x) Add(CellAt(Key(x, y, z)), id);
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
                    const std::uint64_t key = Key(x, y, z);
                    auto* list = const_cast<std::vector<int>*>(FindCell(key));
                    if (!list || !Drop(*list, id)) continue;
                    found = true;
                    // Must come last: erasing may move another list into this slot, so `list` is
                    // not used afterwards.
                    if (list->empty()) EraseCell(key);
                }
    }
    // Counted once per id, however many cells held it; an unknown id changes nothing.
    if (found) --count_;
}

}  // namespace hi
