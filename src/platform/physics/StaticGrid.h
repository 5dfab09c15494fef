#pragma once
// A uniform hash grid of static volumes, one per layer in the world. A volume no larger than a
// cell sits in the one cell that holds its centre, and a query reaches out by the largest such
// volume's half size: a field of plants costs one id each, not its bounds in every cell it
// touches. Larger volumes sit in every cell they touch; huge ones in one list every query
// scans. The grid reports candidates; the caller tests the shapes themselves.
// Internal to platform/physics.

#include <cstdint>
#include <vector>

#include "platform/physics/ShapeOverlap.h"

namespace hi {

class StaticGrid {
public:
    // Metres per cell edge; plants stand about 1 m apart, blades and bodies span a few metres.
    static constexpr float kCellSize = 2.0f;
    // Volumes spanning more cells than this sit in one list that every query scans.
    static constexpr int kMaxCellsPerEntry = 64;

    void Insert(int id, const Aabb& box);
    // `box` must be the bounds `id` was inserted with.
    void Remove(int id, const Aabb& box);
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    // Calls fn(id) once for every entry whose bounds may overlap `box` (every one that does,
    // and some near it); `seen` dedupes entries that span several cells and must be sized to
    // cover every id (the caller owns it).
    template <class Fn>
    void Query(const Aabb& box, std::vector<std::uint32_t>& seen, std::uint32_t stamp, Fn&& fn) const;

private:
    struct CellRange {
        int x0, y0, z0, x1, y1, z1;
        long long Count() const {
            return static_cast<long long>(x1 - x0 + 1) * (y1 - y0 + 1) * (z1 - z0 + 1);
        }
    };
    static CellRange RangeOf(const Aabb& box);
    // No larger than a cell on every axis: kept in its centre's cell alone.
    static bool IsSmall(const Aabb& box);
    static CellRange CentreCell(const Aabb& box);
    static std::uint64_t Key(int x, int y, int z) {
        auto u = [](int v) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v) & 0x1FFFFF); };
        return u(x) | (u(y) << 21) | (u(z) << 42);
    }
    // True the first time `id` is met in the query `stamp`.
    static bool FirstMeeting(std::vector<std::uint32_t>& seen, std::uint32_t stamp, int id) {
        std::uint32_t& mark = seen[static_cast<std::size_t>(id)];
        if (mark == stamp) return false;
        mark = stamp;
        return true;
    }
    static void Scan(const std::vector<int>& list, std::vector<std::uint32_t>& seen, std::uint32_t stamp,
                     auto& fn) {
        for (int id : list)
            if (FirstMeeting(seen, stamp, id)) fn(id);
    }
    void Add(std::vector<int>& list, int id);
    static bool Drop(std::vector<int>& list, int id);

    // Cells by key, open addressing: `table_` (a power of two long, at most half full) holds
    // a list's index plus one, 0 where empty. A query asks for a handful of cells each step,
    // and a node map would spend a division and a cache miss on each; a field's hundreds of
    // thousands of cells cost a list and a key each, no node.
    const std::vector<int>* FindCell(std::uint64_t key) const;
    std::vector<int>& CellAt(std::uint64_t key);  // made empty when missing
    void EraseCell(std::uint64_t key);
    std::size_t Home(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    std::size_t Next(std::size_t i) const { return (i + 1) & (table_.size() - 1); }
    void Rehash(std::size_t places);

    std::vector<std::uint64_t> keys_;
    std::vector<std::vector<int>> lists_;
    std::vector<std::uint32_t> table_;
    int shift_ = 64;
    // The few huge volumes keep their bounds, which every query compares.
    struct Huge {
        int id;
        Aabb box;
    };
    std::vector<Huge> oversize_;
    float reach_ = 0;  // largest half size of a small volume ever inserted, plus rounding room
    std::size_t count_ = 0;
};

template <class Fn>
void StaticGrid::Query(const Aabb& box, std::vector<std::uint32_t>& seen, std::uint32_t stamp,
                       Fn&& fn) const {
    if (count_ == 0) return;
    for (const Huge& h : oversize_)
        if (h.box.Overlaps(box) && FirstMeeting(seen, stamp, h.id)) fn(h.id);
    Vec3 reach{reach_, reach_, reach_};
    CellRange r = RangeOf({box.min - reach, box.max + reach});
    if (r.Count() > 4096) {
        // A huge query: walking the cells would cost more than walking the entries.
        for (const std::vector<int>& list : lists_) Scan(list, seen, stamp, fn);
        return;
    }
    for (int z = r.z0; z <= r.z1; ++z)
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x)
                if (const std::vector<int>* list = FindCell(Key(x, y, z))) Scan(*list, seen, stamp, fn);
}

}  // namespace hi
