#pragma once
// Notifications waiting to reach the game. The SDK stand-ins post them from inside their
// operations and deliver them from their engine module's phase, so a handler never runs
// inside the call that caused it: an operation that fails at once still answers on a later
// frame, and a handler that retries at once cannot recurse or hold up the frame.

#include <cstdint>
#include <functional>
#include <vector>

namespace hi {

class NotificationQueue {
public:
    // Delivers `fn` once `delay` seconds of real time have passed since `now`, and never
    // before the frame after `frame`.
    void Post(double now, std::uint64_t frame, double delay, std::function<void()> fn);
    // Calls, in posting order, every notification due at `now` in frame `frame`. Notifications
    // posted by those calls wait for a later frame.
    void Deliver(double now, std::uint64_t frame);
    bool empty() const { return pending_.empty(); }
    std::size_t size() const { return pending_.size(); }

private:
    struct Pending {
        double due;
        std::uint64_t postedFrame;
        std::function<void()> fn;
    };
    std::vector<Pending> pending_;
};

}  // namespace hi
