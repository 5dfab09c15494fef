#pragma once
// Holds the window's frames to a target rate by sleeping, not spinning, and measures the real
// time between frames.

#include <chrono>

namespace hi {

class FramePacer {
public:
    FramePacer();
    // Real seconds since the previous call (or Reset).
    double Tick();
    // Sleeps until the next frame's slot at `fps` frames per second (no wait when fps <= 0).
    void Wait(int fps);
    // Forgets the time spent away (a pause), so the next Tick is short.
    void Reset();

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point last_;
    Clock::time_point next_;
};

}  // namespace hi
