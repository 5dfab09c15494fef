// The harvest loop as a player plays it: the real program, headless, driven by scenario
// drags on the joystick (or by the autopilot) over small test islands laid over the assets.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "support/RunHarvester.h"

namespace hi::test {
namespace {

std::string Island(const char* name) {
    return std::string(HI_TEST_DATA_DIR) + "/" + name;
}

std::vector<std::string> StateLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && l[0] == '{') lines.push_back(l);
    return lines;
}

// The x and z of the "car" array of a state line.
std::pair<double, double> CarXZ(const std::string& line) {
    auto at = line.find("\"car\":[");
    if (at == std::string::npos) return {NAN, NAN};
    double x = 0, y = 0, z = 0;
    std::sscanf(line.c_str() + at + 7, "%lf,%lf,%lf", &x, &y, &z);
    return {x, z};
}

TEST(HarvestRun, DraggingTheJoystickDrivesTheCarAndReleasingStopsIt) {
    TempDir data;
    WriteFile(data.path() / "drive.jsonl",
              "{\"at\":3,\"do\":\"state\"}\n"
              "{\"at\":3,\"do\":\"drag\",\"x\":0,\"y\":-1}\n"
              "{\"at\":4,\"do\":\"state\"}\n"
              "{\"at\":4,\"do\":\"drag\",\"x\":0,\"y\":0.5}\n"
              "{\"at\":5,\"do\":\"release\"}\n"
              "{\"at\":5.1,\"do\":\"state\"}\n"
              "{\"at\":6,\"do\":\"state\"}\n");
    RunResult r = RunHarvester({"--headless", "--data-dir", data.str(), "--assets", Island("HarvestStrip"),
                                "--script", (data.path() / "drive.jsonl").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = StateLines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    auto [x0, z0] = CarXZ(lines[0]);
    auto [x1, z1] = CarXZ(lines[1]);
    auto [x2, z2] = CarXZ(lines[2]);
    auto [x3, z3] = CarXZ(lines[3]);
    EXPECT_NEAR(x0, 0, 1e-3);
    EXPECT_NEAR(z0, 16.5, 1e-3) << "the car starts in the yard";
    // Down the yard's lane between the buildings and back. Full speed whatever the stick's
    // length: 310 units × 0.02 s per second, after the turn.
    EXPECT_NEAR(z1 - z0, -6.2, 0.6);
    EXPECT_NEAR(x1, x0, 0.2);
    EXPECT_NEAR(z2 - z1, 6.2, 0.9) << "half a push still drives at full speed";
    EXPECT_NEAR(x3, x2, 1e-3) << "the car stops at once when the finger lifts";
    EXPECT_NEAR(z3, z2, 1e-3);
}

TEST(HarvestRun, DrivingThroughAStripCutsEveryPlantAndEarnsTheStars) {
    TempDir data;
    WriteFile(data.path() / "cut.jsonl",
              "{\"at\":3,\"do\":\"drag\",\"x\":0,\"y\":1}\n"
              "{\"at\":5,\"do\":\"state\"}\n"
              "{\"at\":14,\"do\":\"release\"}\n"
              "{\"at\":15,\"do\":\"state\"}\n");
    RunResult r = RunHarvester({"--headless", "--data-dir", data.str(), "--assets", Island("HarvestStrip"),
                                "--script", (data.path() / "cut.jsonl").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = StateLines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(JsonNumber(lines[0], "plants"), 20);
    EXPECT_GT(JsonNumber(lines[0], "cut"), 0) << lines[0];
    EXPECT_EQ(JsonNumber(lines[0], "speed"), 150) << "slowed to the harvest speed while cutting";
    EXPECT_EQ(JsonNumber(lines[1], "cut"), 20) << lines[1];
    EXPECT_EQ(JsonNumber(lines[1], "progress"), 1);
    EXPECT_EQ(JsonNumber(lines[1], "stars"), 3);
    EXPECT_EQ(JsonNumber(lines[1], "island"), 1);
    EXPECT_GT(JsonNumber(lines[1], "load"), 0) << "drops lying in the car's path are collected";
}

TEST(HarvestRun, TheAutopilotCutsTheFieldAndFillsTheCar) {
    TempDir data;
    RunResult r = RunHarvester({"--headless", "--bot", "--data-dir", data.str(), "--assets",
                                Island("HarvestBlock"), "--seconds", "150", "--state-json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string s = r.LastState();
    EXPECT_EQ(JsonNumber(s, "plants"), 120);
    EXPECT_EQ(JsonNumber(s, "stars"), 3) << s;
    EXPECT_EQ(JsonNumber(s, "load"), JsonNumber(s, "capacity")) << s;
}

}  // namespace
}  // namespace hi::test
