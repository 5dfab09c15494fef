#pragma once
// The wall time of the frames the player sees: from a frame's start to the return of its
// present (the swap included; the frame pacer's idle wait between frames left out), gathered
// as a histogram so that a run of hours keeps a fixed size. Headless, a frame's present is
// the end of its step.
//
//   FrameWallTimes wall;
//   wall.Add(startSeconds, presentedSeconds);   // once per presented frame, any clock
//   double median = wall.Quantile(0.5);          // seconds
//
// Times are plain seconds on one clock the caller picks, so tests can feed their own.

#include <array>
#include <cstdint>

namespace hi {

class FrameWallTimes {
public:
    // A 60 Hz frame missed: the threshold of OverBudget.
    static constexpr double kBudget = 0.016;

    // One presented frame that started at `start` and whose present returned at `presented`.
    void Add(double start, double presented);
    std::int64_t frames() const { return frames_; }
    // The frame time below which a share `q` (0..1) of the frames lie, in seconds (0 without
    // frames); exact to a hundredth of a millisecond up to a quarter of a second, above that
    // the longest frame.
    double Quantile(double q) const;
    double longest() const { return longest_; }
    // Frames longer than kBudget.
    std::int64_t overBudget() const { return over_; }
    // Presented frames per second of wall time: the intervals from the first present to the
    // last, the idle waits included (0 before two frames).
    double Fps() const;

private:
    static constexpr double kBin = 1e-5;             // a hundredth of a millisecond
    static constexpr int kBins = 25000;              // a quarter of a second
    std::array<std::uint32_t, kBins + 1> counts_{};  // the last one holds every longer frame
    std::int64_t frames_ = 0;
    std::int64_t over_ = 0;
    double longest_ = 0;
    double first_ = 0, last_ = 0;  // the first and the last present
};

}  // namespace hi
