#pragma once
// Which of the 32 layers may meet: a symmetric 32 × 32 bit matrix, every pair meeting at first.
// Internal to platform/physics.

#include <array>
#include <cstdint>

namespace hi {

class LayerMatrix {
public:
    LayerMatrix() { meets_.fill(0xFFFFFFFFu); }

    // Layers outside 0..31 are ignored.
    void Set(int a, int b, bool meet);
    bool Meets(int a, int b) const { return (Row(a) >> (b & 31)) & 1u; }
    // Bit l set: layer l meets `layer`.
    std::uint32_t Row(int layer) const { return meets_[static_cast<std::size_t>(layer & 31)]; }
    // The layers that any of `layers` (a bit set) meets.
    std::uint32_t RowsOf(std::uint32_t layers) const;

private:
    std::array<std::uint32_t, 32> meets_;
};

}  // namespace hi
