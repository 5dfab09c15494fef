#pragma once
// Seedable random numbers. The mapping from the generator's output to ranges is our own,
// so a seed gives the same sequence on every standard library.

#include <cstdint>
#include <random>

namespace hi {

class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed = 0) : gen_(seed) {}
    void Seed(std::uint32_t seed) { gen_.seed(seed); }
    // An integer from lo to hi, both included (lo > hi swaps them).
    int IntInclusive(int lo, int hi);
    // A float in [lo, hi], both ends reachable.
    float FloatInclusive(float lo, float hi);
    std::uint32_t Next() { return static_cast<std::uint32_t>(gen_()); }

private:
    std::mt19937 gen_;
};

}  // namespace hi
