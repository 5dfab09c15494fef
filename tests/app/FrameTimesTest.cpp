// The window's frame times as the state line reports them: the wall time of each presented
// frame, the present (the swap) included, under a virtual display with a renderer made slow
// on purpose (HI_SLOW_PRESENT adds a delay inside every present).

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace hi::test
