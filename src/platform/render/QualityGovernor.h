#pragma once
// Follows the device: watches the wall time of the presented frames and steps the drawing's
// quality down (a lower render scale, then no shadow blobs) when frames stay over their
// budget for a few seconds, and back up when there is room again.
//
//   QualityGovernor governor;
//   if (governor.Add(wallSeconds, nowSeconds, 1.0 / 60)) renderer.SetQuality(governor.quality());
//
// Times are plain seconds on a clock the caller picks, so tests can feed their own.

#include <deque>
#include <string>
#include <vector>

namespace hi {

struct RenderQuality {
    float scale = 1;      // the 3D scene's resolution, a share of the window's (the UI stays sharp)
    bool shadows = true;  // the blobs under things
    bool operator==(const RenderQuality&) const = default;
};

class QualityGovernor {
public:
    // The steps from full quality down.
    static const std::vector<RenderQuality>& Steps();

    // One presented frame of `wall` seconds, presented at `now`, with `budget` seconds a frame
    // (1 / the frame rate held to). True when the quality changed (see `why`).
    bool Add(double wall, double now, double budget);
    const RenderQuality& quality() const { return Steps()[step_]; }
    int step() const { return step_; }
    // Why the last change was made, for the log.
    const std::string& why() const { return why_; }
    // Back to full quality and a fresh watch (after a pause, or while the player fixes it).
    void Reset();

private:
    struct Frame {
        double at;
        float wall;
    };
    void Change(int by, double median, double budget, double now);
    double MedianSince(double from) const;

    int step_ = 0;
    std::deque<Frame> frames_;  // the last few seconds' frames at this step
    double since_ = -1;         // when this step began
    double probeWait_ = 30;     // seconds at a lowered step, on time, before trying the one above
    double raisedAt_ = -1;      // when the last step up was made
    std::string why_;
};

}  // namespace hi
