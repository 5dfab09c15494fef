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
// milliseconds per frame (benchmarks read them).
void RecordFrameTimes(const Engine& engine);

}  // namespace hi
