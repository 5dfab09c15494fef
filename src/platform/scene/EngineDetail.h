#pragma once
// Helpers shared by the engine's own source files; not for game code.

#include <cstddef>
#include <utility>
#include <vector>

namespace hi::detail {

// Due times come from float delays: compare with a tolerance well above their rounding.
inline constexpr double kTimeEpsilon = 1e-6;

// Moves the entries of `list` that are due into `out` and drops the dead ones, in one pass
// that keeps the order of the rest (erasing one by one is quadratic when a whole field of
// markers goes in one frame).
template <class T, class Dead, class Due>
inline void TakeDue(std::vector<T>& list, std::vector<T>& out, Dead dead, Due due) {
    std::size_t w = 0;
    for (std::size_t r = 0; r < list.size(); ++r) {
        if (dead(list[r])) continue;
        if (due(list[r])) {
            out.push_back(std::move(list[r]));
            continue;
        }
        if (w != r) list[w] = std::move(list[r]);
        ++w;
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(w), list.end());
}

}  // namespace hi::detail
