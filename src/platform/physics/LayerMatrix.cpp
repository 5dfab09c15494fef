/*
 * Keeps the layer matrix symmetric by writing each pair into both layers' rows, and merges the
 * rows of a layer set into one mask.
 */
#include "platform/physics/LayerMatrix.h"

#include <bit>

namespace hi {

void LayerMatrix::Set(int a, int b, bool meet) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto set = [meet](std::uint32_t& row, int bit) { row = meet ? row | (1u << bit) : row & ~(1u << bit); };
    set(meets_[static_cast<std::size_t>(a)], b);
    set(meets_[static_cast<std::size_t>(b)], a);
}

std::uint32_t LayerMatrix::RowsOf(std::uint32_t layers) const {
    std::uint32_t m = 0;
    // Each pass drops the lowest set bit: layers 0b101 merges rows 0 and 2.
    for (; layers; layers &= layers - 1) m |= meets_[static_cast<std::size_t>(std::countr_zero(layers))];
    return m;
}

}  // namespace hi
