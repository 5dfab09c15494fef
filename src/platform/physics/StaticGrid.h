#pragma once
// A uniform hash grid of static volumes, one per layer in the world. Entries keep their bounds
// inline so a query rejects most candidates without touching the collider table.
// Internal to platform/physics.

#include <cstdint>
#include <unordered_map>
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

    // Calls fn(id) once per entry whose bounds overlap `box`; `seen` dedupes entries that span
    // several cells and must be sized to cover every id (the caller owns it).
    template <class Fn>
    void Query(const Aabb& box, std::vector<std::uint32_t>& seen, std::uint32_t stamp, Fn&& fn) const;

private:
    struct Entry {
        int id;
        Aabb box;
    };
    struct CellRange {
        int x0, y0, z0, x1, y1, z1;
        long long Count() const {
            return static_cast<long long>(x1 - x0 + 1) * (y1 - y0 + 1) * (z1 - z0 + 1);
        }
    };
    static CellRange RangeOf(const Aabb& box);
    static std::uint64_t Key(int x, int y, int z) {
        auto u = [](int v) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v) & 0x1FFFFF); };
        return u(x) | (u(y) << 21) | (u(z) << 42);
    }
    template <class Fn>
    static void Scan(const std::vector<Entry>& list, const Aabb& box, std::vector<std::uint32_t>& seen,
                     std::uint32_t stamp, Fn& fn);

    std::unordered_map<std::uint64_t, std::vector<Entry>> cells_;
    std::vector<Entry> oversize_;
    std::size_t count_ = 0;
};

template <class Fn>
void StaticGrid::Scan(const std::vector<Entry>& list, const Aabb& box, std::vector<std::uint32_t>& seen,
                      std::uint32_t stamp, Fn& fn) {
    for (const Entry& e : list) {
        if (!e.box.Overlaps(box)) continue;
        std::uint32_t& mark = seen[static_cast<std::size_t>(e.id)];
        if (mark == stamp) continue;
        mark = stamp;
        fn(e.id);
    }
}

template <class Fn>
void StaticGrid::Query(const Aabb& box, std::vector<std::uint32_t>& seen, std::uint32_t stamp,
                       Fn&& fn) const {
    if (count_ == 0) return;
    Scan(oversize_, box, seen, stamp, fn);
    CellRange r = RangeOf(box);
    if (r.Count() > 4096) {
        // A huge query: walking the cells would cost more than walking the entries.
        for (const auto& [key, list] : cells_) Scan(list, box, seen, stamp, fn);
        return;
    }
    for (int z = r.z0; z <= r.z1; ++z)
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x)
                if (auto it = cells_.find(Key(x, y, z)); it != cells_.end())
                    Scan(it->second, box, seen, stamp, fn);
}

}  // namespace hi
