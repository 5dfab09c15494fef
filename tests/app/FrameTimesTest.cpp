// The window's frame times as the state line reports them: the wall time of each presented
// frame, the present (the swap) included, under a virtual display with a renderer made slow
// on purpose (HI_SLOW_PRESENT adds a delay inside every present).

#include <gtest/gtest.h>

#include "platform/prefs/PrefsStore.h"
#include "platform/render/VirtualDisplay.h"
#include "support/RunHarvester.h"

namespace hi::test {
namespace {

std::string RunWindow(const TempDir& dir, const std::string& env, const std::string& flags, int& code) {
    std::string output;
    code = RunInVirtualDisplay("env " + env + " '" + HI_HARVESTER_BIN +
                                   "' --assets '" HI_TEST_DATA_DIR "' --scene RenderBox --data-dir '" +
                                   dir.str() + "' --state-json " + flags,
                               dir.str() + "/out", output);
    const auto at = output.rfind("{\"scene\"");
    return at == std::string::npos ? output : output.substr(at);
}

TEST(FrameTimes, ASlowPresentIsCountedInEveryFramesWallTime) {
    if (!HasVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    int code = 0;
    const std::string state = RunWindow(dir, "HI_SLOW_PRESENT=30", "--seconds 1.5", code);
    ASSERT_EQ(code, 0) << state;
    const double frames = JsonNumber(state, "frames");
    ASSERT_GT(frames, 5) << state;
    // Each present takes 30 ms more: every frame's wall time holds it, and every frame missed
    // its 60 Hz slot, though the game's own step stays short.
    EXPECT_GE(JsonNumber(state, "ms_frame_wall_median"), 30) << state;
    EXPECT_GE(JsonNumber(state, "ms_frame_wall_p99"), 30) << state;
    EXPECT_EQ(JsonNumber(state, "frames_over_16ms"), frames) << state;
    EXPECT_LT(JsonNumber(state, "fps"), 1000.0 / 30) << state;
    EXPECT_GT(JsonNumber(state, "fps"), 0) << state;
}

TEST(FrameTimes, AMalformedSlowPresentIsOneMessageNamingIt) {
    if (!HasVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    for (const char* bad : {"fast", "30:", "-5", "30:x"}) {
        TempDir dir;
        int code = 0;
        const std::string out =
            RunWindow(dir, std::string("HI_SLOW_PRESENT='") + bad + "'", "--seconds 0.2", code);
        EXPECT_EQ(code, 2) << bad;
        EXPECT_NE(out.find(std::string("HI_SLOW_PRESENT=") + bad + ": expected milliseconds"),
                  std::string::npos)
            << out;
    }
}

// The state lines of a scenario's "state" steps, in order.
std::vector<std::string> StateLines(const std::string& output) {
    std::vector<std::string> lines;
    for (std::size_t at = output.find("{\"scene\""); at != std::string::npos;
         at = output.find("{\"scene\"", at + 1))
        lines.push_back(output.substr(at, output.find('\n', at) - at));
    return lines;
}

TEST(Quality, ASlowRendererLowersTheQualityAndRaisesItOnceFramesHaveRoomAgain) {
    if (!HasVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    WriteFile(dir.path() / "states.jsonl", "{\"at\":3.8,\"do\":\"state\"}\n");
    std::string output;
    // Held to 30 frames a second (a budget of 33 ms, so that a busy test machine has room
    // too): every present 60 ms slower for the first four seconds, then as fast as it is.
    const int code = RunInVirtualDisplay(
        std::string("env HI_SLOW_PRESENT=60:4 '") + HI_HARVESTER_BIN +
            "' --assets '" HI_TEST_DATA_DIR "' --scene RenderBox --data-dir '" + dir.str() +
            "' --fps 30 --state-json --seconds 16 --script '" + dir.str() + "/states.jsonl'",
        dir.str() + "/out", output);
    ASSERT_EQ(code, 0) << output;
    const auto lowered = output.find("quality lowered: render scale 0.85, shadows on (frames took");
    ASSERT_NE(lowered, std::string::npos) << output;
    EXPECT_NE(output.find("over the 33.3 ms budget", lowered), std::string::npos) << output;
    const auto raised = output.find("quality raised: render scale", lowered);
    EXPECT_NE(raised, std::string::npos) << "room again once the presents are fast: " << output;
    const std::vector<std::string> states = StateLines(output);
    ASSERT_EQ(states.size(), 2u) << output;
    EXPECT_LT(JsonNumber(states[0], "render_scale"), 1) << states[0];
    EXPECT_GT(JsonNumber(states[1], "render_scale"), JsonNumber(states[0], "render_scale")) << states[1];
}

TEST(Quality, ThePlayersFullDetailKeepsItAndTheBatterySaverLowersTheScale) {
    if (!HasVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    struct Case {
        const char* setting;
        const char* slowPresent;
        double scale;
    } cases[] = {
        // Four seconds of slow frames would step the quality down twice.
        {"Comfort_FullDetail", "60", 1},
        {"Comfort_BatterySaver", "0", 0.75},
    };
    for (const Case& c : cases) {
        TempDir dir;
        {
            std::string error;
            auto prefs = PrefsStore::OpenDir(dir.path(), &error);
            ASSERT_TRUE(prefs) << error;
            prefs->SetInt(c.setting, 1);
        }
        std::string output;
        const int code = RunInVirtualDisplay(
            std::string("env HI_SLOW_PRESENT=") + c.slowPresent + " '" + HI_HARVESTER_BIN +
                "' --assets '" HI_TEST_DATA_DIR "' --scene RenderBox --data-dir '" + dir.str() +
                "' --fps 30 --state-json --seconds 4.5",
            dir.str() + "/out", output);
        ASSERT_EQ(code, 0) << output;
        const std::vector<std::string> states = StateLines(output);
        ASSERT_EQ(states.size(), 1u) << output;
        EXPECT_NEAR(JsonNumber(states[0], "render_scale"), c.scale, 0.01) << c.setting << ": " << states[0];
        EXPECT_EQ(output.find("quality lowered"), std::string::npos) << c.setting << ": " << output;
    }
}

}  // namespace
}  // namespace hi::test
