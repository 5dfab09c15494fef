#include "platform/render/QualityGovernor.h"

#include <algorithm>
#include <cstdio>

namespace hi {
namespace {

// Frames over budget for this long step the quality down.
constexpr double kOverSeconds = 2.0;
// Over budget: the median frame more than a tenth over it (a frame that waits for the
// screen's refresh in its swap is on time, not over).
constexpr double kOverShare = 1.1;
// Room: the median frame under this share of the budget for kRoomSeconds steps it up.
constexpr double kRoomShare = 0.6;
constexpr double kRoomSeconds = 4.0;
// Without room (the swap may wait for the screen's refresh, which hides how much time is
// left), a lowered step tries the one above after this long on time; a step up that turns out
// too slow soon after doubles the wait, up to kLongestProbe.
constexpr double kFirstProbe = 30.0;
constexpr double kLongestProbe = 240.0;
constexpr double kProvenSeconds = 10.0;

double Median(std::vector<float> v) {
    if (v.empty()) return 0;
    auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

}  // namespace

const std::vector<RenderQuality>& QualityGovernor::Steps() {
    static const std::vector<RenderQuality> steps = {
        {1.0f, true}, {0.85f, true}, {0.7f, false}, {0.5f, false}};
    return steps;
}

void QualityGovernor::Reset() {
    step_ = 0;
    frames_.clear();
    since_ = raisedAt_ = -1;
    probeWait_ = kFirstProbe;
    why_.clear();
}

double QualityGovernor::MedianSince(double from) const {
    std::vector<float> v;
    for (const Frame& f : frames_)
        if (f.at >= from) v.push_back(f.wall);
    return Median(std::move(v));
}

bool QualityGovernor::Add(double wall, double now, double budget) {
    if (since_ < 0) since_ = now;
    frames_.push_back({now, static_cast<float>(wall)});
    while (!frames_.empty() && frames_.front().at < now - kRoomSeconds) frames_.pop_front();
    const double watched = now - since_;  // at this step, since the last change
    const int last = static_cast<int>(Steps().size()) - 1;
    if (watched >= kOverSeconds && step_ < last) {
        const double median = MedianSince(now - kOverSeconds);
        if (median > budget * kOverShare) {
            // A step up that did not hold makes the next try wait longer.
            if (raisedAt_ >= 0 && now - raisedAt_ < kProvenSeconds)
                probeWait_ = std::min(probeWait_ * 2, kLongestProbe);
            Change(+1, median, budget, now);
            return true;
        }
    }
    if (step_ > 0 && watched >= kRoomSeconds) {
        const double median = MedianSince(now - kRoomSeconds);
        if (median < budget * kRoomShare || (watched >= probeWait_ && median <= budget * kOverShare)) {
            Change(-1, median, budget, now);
            return true;
        }
    }
    return false;
}

void QualityGovernor::Change(int by, double median, double budget, double now) {
    step_ += by;
    frames_.clear();
    since_ = now;
    raisedAt_ = by < 0 ? now : -1;
    char buf[160];
    std::snprintf(buf, sizeof buf, "frames took %.1f ms, %s the %.1f ms budget", median * 1000,
                  by > 0 ? "over" : "well within", budget * 1000);
    why_ = buf;
}

}  // namespace hi
