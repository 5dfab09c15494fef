#pragma once
// Scenario files for runs of the real program, written the way a player plays: steps at
// seconds of real time, clicks by element path (config/ScenePaths.h), state lines read back.
//
//   RunResult r = PlayScenario(data, Click(1, paths::hud::SettingBtn) + State(1.5));
//   for (const std::string& line : StateLines(r.out)) ...

#include <string>
#include <vector>

#include "support/RunHarvester.h"

namespace hi::test {

// The state lines (JSON objects) among a run's output lines, in order.
std::vector<std::string> StateLines(const std::string& out);

// One scenario line at `at` seconds with the fields `rest` ("\"do\":\"release\"").
std::string At(double at, const std::string& rest);
// A click on the element at `path`.
std::string Click(double at, const std::string& path);
// A state line printed at `at`.
std::string State(double at);
// The lines of `script` in time order (a stable sort by "at"), for scripts put together from
// parts.
std::string InTimeOrder(const std::string& script);

// Runs the program headless on `data` with `script` as its scenario file and the publisher
// SDK ready at once; `extra` flags go after those.
RunResult PlayScenario(const TempDir& data, const std::string& script,
                       const std::vector<std::string>& extra = {});

}  // namespace hi::test
