// The real program in a virtual display: a screenshot of a small scene shows what the scene
// holds (sky at the top, the red box where the camera looks, the ground below), not a blank
// frame.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "VirtualDisplay.h"
#include "platform/render/ImageFile.h"
#include "support/RunHarvester.h"

namespace hi::test {
namespace {

struct Rgb {
    int r, g, b;
};

Rgb At(const std::vector<std::uint8_t>& img, int w, int x, int y) {
    std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
    return {img[i], img[i + 1], img[i + 2]};
}

TEST(Screenshot, ShowsTheSceneUnderAVirtualDisplay) {
    if (!HasVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    std::string png = (dir.path() / "shot.png").string();
    std::string output;
    int code = RunInVirtualDisplay(std::string("'") + HI_HARVESTER_BIN +
                                       "' --assets '" HI_TEST_DATA_DIR "' --scene RenderBox --data-dir '" +
                                       dir.str() + "' --screenshot '" + png + "' --at 0.3",
                                   dir.str() + "/out", output);
    ASSERT_EQ(code, 0) << output;

    int w = 0, h = 0;
    std::vector<std::uint8_t> img;
    ASSERT_TRUE(ReadPng(png, w, h, img));
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);

    struct Probe {
        const char* what;
        int x, y;
        Rgb expected;
    } probes[] = {
        // Background (0.2, 0.4, 0.9) at the top; the lit red box at the centre; green ground
        // near the bottom, beside the box.
        {"sky", w / 2, 10, {51, 102, 230}},
        {"box", w / 2, h / 2, {210, 20, 20}},
        {"ground", 20, h - 20, {80, 215, 80}},
    };
    for (const auto& p : probes) {
        Rgb c = At(img, w, p.x, p.y);
        EXPECT_NEAR(c.r, p.expected.r, 45) << p.what;
        EXPECT_NEAR(c.g, p.expected.g, 45) << p.what;
        EXPECT_NEAR(c.b, p.expected.b, 45) << p.what;
    }
}

TEST(Screenshot, TheFrameRateCapHoldsTheWindowAndIsRememberedAsTheSetting) {
    if (!HasVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    // One second of play each: capped at 30 the window shows at most about 30 frames (a slow
    // machine shows fewer; only the upper bound is the cap's).
    auto framesOfOneSecond = [&](const std::string& flags) {
        std::string output;
        int code =
            RunInVirtualDisplay(std::string("'") + HI_HARVESTER_BIN +
                                    "' --assets '" HI_TEST_DATA_DIR "' --scene RenderBox --data-dir '" +
                                    dir.str() + "' --seconds 1 --state-json " + flags,
                                dir.str() + "/out", output);
        EXPECT_EQ(code, 0) << output;
        return JsonNumber(output.substr(output.rfind("{\"scene\"")), "frames");
    };
    EXPECT_LE(framesOfOneSecond("--fps 30"), 32);
    EXPECT_LE(framesOfOneSecond(""), 32) << "the cap stays the setting for the next run";
}

TEST(Screenshot, AFileThatCannotBeWrittenEndsWithOneMessageNamingIt) {
    if (!HasVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    // A FIFO named for the picture is refused, not waited on (the run is cut after a minute).
    const std::string fifo = (dir.path() / "pipe.png").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    struct Case {
        std::string png, message;
    } cases[] = {
        {(dir.path() / "no-such-folder" / "shot.png").string(), ": cannot be written"},
        {fifo, ": cannot be written (is a FIFO, not a regular file)"},
    };
    for (const Case& c : cases) {
        std::string output;
        int code =
            RunInVirtualDisplay(std::string("timeout 60 '") + HI_HARVESTER_BIN +
                                    "' --assets '" HI_TEST_DATA_DIR "' --scene RenderBox --data-dir '" +
                                    dir.str() + "' --screenshot '" + c.png + "' --at 0",
                                dir.str() + "/out", output);
        EXPECT_EQ(code, 1) << c.png << "\n" << output;
        EXPECT_NE(output.find("--screenshot " + c.png + c.message), std::string::npos) << output;
    }
}

}  // namespace
}  // namespace hi::test
