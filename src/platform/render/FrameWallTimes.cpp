/*
 * Sorts frame times into fixed-width bins as they arrive, so a quantile is a walk over the counts
 * and no single frame is stored.
 */
#include "platform/render/FrameWallTimes.h"

#include <algorithm>
#include <cmath>

namespace hi {

void FrameWallTimes::Add(double start, double presented) {
    const double wall = std::max(0.0, presented - start);
    // Capped before the cast, so 0.3 s lands in bin 25000, the last, not past the array.
    const auto bin = static_cast<std::size_t>(std::min(wall / kBin, static_cast<double>(kBins)));
    ++counts_[bin];
    if (frames_ == 0) first_ = presented;
    last_ = std::max(last_, presented);
    ++frames_;
    if (wall > kBudget) ++over_;
    longest_ = std::max(longest_, wall);
}

double FrameWallTimes::Quantile(double q) const {
    if (frames_ == 0) return 0;
    // The nearest rank: the smallest frame time with at least q of the frames at or below it.
    const auto rank =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(std::clamp(q, 0.0, 1.0) * frames_)));
    std::int64_t seen = 0;
    for (int b = 0; b < kBins; ++b) {
        seen += counts_[b];
        // A bin's middle can exceed its frames: a lone 12 µs frame would read as 15 without the
        // cap.
        if (seen >= rank) return std::min((b + 0.5) * kBin, longest_);
    }
    return longest_;
}

double FrameWallTimes::Fps() const {
    const double span = last_ - first_;
    // Three presents bound two intervals.
    return frames_ >= 2 && span > 0 ? static_cast<double>(frames_ - 1) / span : 0;
}

}  // namespace hi
