/*
 * Builds scenario scripts as text with one JSON object per line, plays them and picks the state
 * lines out of the result. Click and State go through At, and their results join with +.
 * PlayScenario stores the script in the data folder and hands its path to RunHarvester.
 */
#include "support/Scenario.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace hi::test {

std::vector<std::string> StateLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && l[0] == '{') lines.push_back(l);
    return lines;
}

// std::to_string gives six decimals, so 1.5 is written as 1.500000; the newline lets lines be
// joined.
std::string At(double at, const std::string& rest) {
    return "{\"at\":" + std::to_string(at) + "," + rest + "}\n";
}

std::string Click(double at, const std::string& path) {
    return At(at, "\"do\":\"click\",\"path\":\"" + path + "\"");
}

std::string State(double at) {
    return At(at, "\"do\":\"state\"");
}

RunResult PlayScenario(const TempDir& data, const std::string& script,
                       const std::vector<std::string>& extra) {
    // Overwritten by each run, so one folder can serve several runs.
    WriteFile(data.path() / "play.jsonl", script);
    std::vector<std::string> args = {"--headless",
                                     "--data-dir",
                                     data.str(),
                                     "--sdk",
                                     "ready-delay=0",
                                     "--script",
                                     (data.path() / "play.jsonl").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunHarvester(args);
}

std::string InTimeOrder(const std::string& script) {
    std::vector<std::pair<double, std::string>> lines;
    std::istringstream in(script);
    // Each line needs a numeric "at": NaN would break the sort's ordering.
    for (std::string l; std::getline(in, l);) lines.emplace_back(JsonNumber(l, "at"), l + "\n");
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out;
    for (const auto& [at, l] : lines) out += l;
    return out;
}

}  // namespace hi::test
