#include "platform/render/FramePacer.h"

#include <thread>

namespace hi {

FramePacer::FramePacer() : last_(Clock::now()), next_(last_) {}

double FramePacer::Tick() {
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return dt;
}

void FramePacer::Wait(int fps) {
    if (fps <= 0) return;
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    next_ += period;
    auto now = Clock::now();
    // Fell behind by more than a frame (a slow frame, a drag of the window): start afresh
    // instead of rushing to catch up.
    if (next_ < now - period) next_ = now;
    std::this_thread::sleep_until(next_);
}

void FramePacer::Reset() {
    last_ = Clock::now();
    next_ = last_;
}

}  // namespace hi
