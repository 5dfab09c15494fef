// The wall-time figures of presented frames, fed from a clock of the test's own.

#include "platform/render/FrameWallTimes.h"

#include <gtest/gtest.h>

#include <vector>

namespace hi {
namespace {

// Frames of the given lengths (milliseconds), each followed by `idleMs` of the pacer's wait.
FrameWallTimes Frames(const std::vector<double>& lengthsMs, double idleMs) {
    FrameWallTimes wall;
    double t = 100.0;  // any clock's seconds
    for (double ms : lengthsMs) {
        wall.Add(t, t + ms / 1000);
        t += (ms + idleMs) / 1000;
    }
    return wall;
}

TEST(FrameWallTimes, MedianP99AndSlowFramesComeFromEachFramesOwnWallTime) {
    struct Case {
        const char* what;
        std::vector<double> lengthsMs;
        double idleMs;
        double median, p99;
        int over;
    };
    std::vector<double> mostlyFast(99, 8.0);
    mostlyFast.push_back(40.0);
    std::vector<double> twoSlow(98, 8.0);
    twoSlow.insert(twoSlow.end(), {17.0, 40.0});
    const Case cases[] = {
        // The pacer's wait between frames is no part of a frame.
        {"fast frames with long waits", std::vector<double>(50, 5.0), 11.67, 5.0, 5.0, 0},
        {"one slow frame in a hundred", mostlyFast, 8.67, 8.0, 8.0, 1},
        {"two slow frames in a hundred", twoSlow, 8.67, 8.0, 17.0, 2},
        {"every frame over the budget", std::vector<double>(30, 25.0), 0, 25.0, 25.0, 30},
        {"a frame longer than the histogram", {8.0, 8.0, 400.0}, 0, 8.0, 400.0, 1},
        {"just under and just over 16 ms", {15.5, 16.5}, 0, 15.5, 16.5, 1},
    };
    for (const Case& c : cases) {
        FrameWallTimes wall = Frames(c.lengthsMs, c.idleMs);
        EXPECT_EQ(wall.frames(), static_cast<std::int64_t>(c.lengthsMs.size())) << c.what;
        EXPECT_NEAR(wall.Quantile(0.5) * 1000, c.median, 0.01) << c.what;
        EXPECT_NEAR(wall.Quantile(0.99) * 1000, c.p99, 0.01) << c.what;
        EXPECT_EQ(wall.overBudget(), c.over) << c.what;
    }
}

TEST(FrameWallTimes, FramesPerSecondCountTheWaitsBetweenPresents) {
    // 5 ms of work and 11.67 ms of waiting: 60 presents a second, however short the work.
    EXPECT_NEAR(Frames(std::vector<double>(61, 5.0), 1000.0 / 60 - 5.0).Fps(), 60.0, 0.01);
    // Frames of 25 ms back to back: 40 a second.
    EXPECT_NEAR(Frames(std::vector<double>(41, 25.0), 0).Fps(), 40.0, 0.01);
    EXPECT_EQ(Frames({8.0}, 0).Fps(), 0) << "one frame has no interval";
    EXPECT_EQ(FrameWallTimes().Quantile(0.5), 0) << "no frames";
}

}  // namespace
}  // namespace hi
