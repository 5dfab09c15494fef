// The quality that follows the device, fed frame times from a clock of the test's own.

#include "platform/render/QualityGovernor.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace hi {
namespace {

constexpr double kBudget = 1.0 / 60;

// Feeds frames of `wallMs(t)` every 1/60 s for `seconds`; returns the times of every change
// and the step it went to.
struct Device {
    QualityGovernor governor;
    double now = 0;
    std::vector<std::pair<double, int>> changes;
    void Play(double seconds, const std::function<double(double)>& wallMs) {
        for (const double end = now + seconds; now < end; now += kBudget)
            if (governor.Add(wallMs(now) / 1000, now, kBudget)) changes.push_back({now, governor.step()});
    }
};

TEST(QualityGovernor, FramesOverBudgetForSecondsStepDownOneAtATimeToTheLowest) {
    Device run;
    run.Play(20, [](double) { return 40.0; });
    const int lowest = static_cast<int>(QualityGovernor::Steps().size()) - 1;
    ASSERT_EQ(run.changes.size(), static_cast<std::size_t>(lowest));
    for (int i = 0; i < lowest; ++i) {
        EXPECT_EQ(run.changes[i].second, i + 1);
        EXPECT_NEAR(run.changes[i].first, 2.0 * (i + 1), 0.05) << "two seconds over budget each";
    }
    EXPECT_LT(run.governor.quality().scale, 1);
    EXPECT_FALSE(run.governor.quality().shadows);
    EXPECT_NE(run.governor.why().find("40.0 ms, over the 16.7 ms budget"), std::string::npos)
        << run.governor.why();
}

TEST(QualityGovernor, FramesOnTimeKeepFullQuality) {
    struct Case {
        const char* what;
        std::function<double(double)> wallMs;
    } cases[] = {
        {"just within the budget", [](double) { return 15.0; }},
        {"waiting for the screen's refresh in the swap", [](double) { return 16.6; }},
        {"a slow frame now and then",
         [](double t) { return static_cast<int>(t * 60) % 10 == 0 ? 50.0 : 8.0; }},
        {"a slow second", [](double t) { return t > 5 && t < 6 ? 40.0 : 8.0; }},
    };
    for (const Case& c : cases) {
        Device run;
        run.Play(60, c.wallMs);
        EXPECT_TRUE(run.changes.empty()) << c.what;
        EXPECT_EQ(run.governor.quality(), QualityGovernor::Steps()[0]) << c.what;
    }
}

TEST(QualityGovernor, RoomStepsBackUpAndATryWithoutRoomWaitsLongerEachTimeItFails) {
    Device run;
    run.Play(4.1, [](double) { return 40.0; });
    ASSERT_EQ(run.governor.step(), 2);
    // Room: frames far under the budget step up after four seconds each.
    run.Play(8.1, [](double) { return 5.0; });
    ASSERT_EQ(run.changes.size(), 4u);
    EXPECT_EQ(run.changes[2].second, 1);
    EXPECT_NEAR(run.changes[2].first - run.changes[1].first, 4.0, 0.05);
    EXPECT_EQ(run.governor.step(), 0);
    EXPECT_NE(run.governor.why().find("well within"), std::string::npos) << run.governor.why();

    // A device whose full quality is too slow but whose lower step is on time without room
    // (as when the swap waits for the screen): the step above is tried after 30 s, then after
    // 60 s once that try failed.
    Device slow;
    auto device = [&](double) { return slow.governor.step() == 0 ? 30.0 : 14.0; };
    slow.Play(120, device);
    std::vector<double> ups;
    for (const auto& [at, step] : slow.changes)
        if (step == 0) ups.push_back(at);
    ASSERT_GE(ups.size(), 2u);
    EXPECT_NEAR(ups[0] - 2.0, 30.0, 0.1);
    EXPECT_NEAR(ups[1] - (ups[0] + 2.0), 60.0, 0.1) << "the second try waits twice as long";
    for (const auto& [at, step] : slow.changes) EXPECT_LE(step, 1) << "never lower than needed, at " << at;
}

TEST(QualityGovernor, ResetGivesFullQualityAndAFreshWatch) {
    Device run;
    run.Play(2.5, [](double) { return 40.0; });
    ASSERT_EQ(run.governor.step(), 1);
    run.governor.Reset();
    EXPECT_EQ(run.governor.step(), 0);
    run.Play(1.5, [](double) { return 40.0; });
    EXPECT_EQ(run.governor.step(), 0) << "the frames before the reset do not count";
}

}  // namespace
}  // namespace hi
