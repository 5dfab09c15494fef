#pragma once
// The machine-readable state line of `--state-json` and the scenario's "state" step.

#include <string>

namespace hi {

class Engine;

// One line of JSON: scene, frames, seconds, island, progress, stars, plants, cut, load,
// capacity, gold, gems, time_scale, car, and more.
std::string BuildStateLine(const Engine& engine, double realSeconds);
// Adds the last frame's phase timings to the run's totals, which the state line reports as
// milliseconds per frame (benchmarks read them).
void RecordFrameTimes(const Engine& engine);

}  // namespace hi
