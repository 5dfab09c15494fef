#pragma once
// The machine-readable state line of `--state-json` and the scenario's "state" step.

#include <string>

namespace hi {

class HarvestBot;

class Engine;

// One line of JSON: scene, frames, seconds, island, progress, stars, plants, cut, load,
// capacity, gold, gems, time_scale, car, and more.
// With `bot`, also what the autopilot is doing.
std::string BuildStateLine(const Engine& engine, double realSeconds, const HarvestBot* bot = nullptr);
// Adds the last frame's phase timings to the run's totals, which the state line reports as
// milliseconds per frame (benchmarks read them). `driverSeconds` is the time the scenario and
// the autopilot took before the frame, `stepSeconds` the whole step of the program around it
// (driving, the engine's frame and the input's end of frame): what the engine's phases and
// the driving leave of it is reported as the program's own share.
void RecordFrameTimes(const Engine& engine, double driverSeconds, double stepSeconds);
// Adds a presented frame to the wall-time figures (`ms_frame_wall_median`, `_p99`, `fps`,
// `frames_over_16ms`): its start and the return of its present (in the window the swap,
// headless the end of its step), in seconds on one steady clock.
void RecordPresentedFrame(double startSeconds, double presentedSeconds);

}  // namespace hi
