#include "platform/sdk/NotificationQueue.h"

#include <utility>

namespace hi {
namespace {
// Real time adds up in float frame steps; a wait of exactly N frames must end on the Nth.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void NotificationQueue::Post(double now, std::uint64_t frame, double delay, std::function<void()> fn) {
    pending_.push_back({now + (delay > 0 ? delay : 0), frame, std::move(fn)});
}

void NotificationQueue::Deliver(double now, std::uint64_t frame) {
    std::vector<std::function<void()>> due;
    std::vector<Pending> keep;
    for (Pending& p : pending_) {
        if (p.postedFrame < frame && p.due <= now + kTimeEpsilon)
            due.push_back(std::move(p.fn));
        else
            keep.push_back(std::move(p));
    }
    pending_ = std::move(keep);
    for (auto& fn : due) fn();
}

}  // namespace hi
