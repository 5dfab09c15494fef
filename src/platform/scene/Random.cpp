#include "platform/scene/Random.h"

#include <utility>

namespace hi {

int RandomSource::IntInclusive(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t r;
    do {
        r = Next();
    } while (r >= limit);
    return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

float RandomSource::FloatInclusive(float lo, float hi) {
    // Dividing by the largest output makes both ends reachable.
    double u = static_cast<double>(Next()) / 4294967295.0;
    return static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
}

}  // namespace hi
