// The ad test screens, pressed by hand through their buttons.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "AdTestWorld.h"
#include "ads/Interstitial.h"
#include "ads/TestSdk.h"
#include "config/ScenePaths.h"
#include "support/RunHarvester.h"
#include "support/Scenario.h"

namespace hi::test {
namespace {

constexpr const char* kRewardedBtn = paths::adTest::RewardedTestBtn;
constexpr const char* kLoadBtn = paths::adTest::InterstitialLoadBtn;
constexpr const char* kShowBtn = paths::adTest::InterstitialShowBtn;
constexpr const char* kCloseBtn = "AdOverlay/Panel/CloseBtn";

// Runs the ad test screen headless with `script`; videos play `videoLength` seconds.
RunResult RunAdTest(const TempDir& data, const std::string& script, const std::string& videoLength,
                    double seconds) {
    WriteFile(data.path() / "s.jsonl", script);
    return RunHarvester({"--headless", "--data-dir", data.str(), "--scene", "AdTest", "--script",
                         (data.path() / "s.jsonl").string(), "--ads", "video-length=" + videoLength,
                         "--seconds", std::to_string(seconds)});
}

// Splits at newlines. A final newline adds no empty entry, so the number of entries can be
// compared with the number of State calls in a script.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Script times go on while the game is paused, which is why the press at 2.0 s still lands after
// the one at 0.1 s has stopped game time. The State calls at 0.3, 2.5, 3.5 and 4.5 s answer in
// that order as states[0] to states[3].
TEST(AdTestScreens, RewardedAndInterstitialTestsByHand) {
    TempDir data;
    // Ready at 0.5 s, the first video and interstitial loaded 1 s later; videos play 1 s.
    RunResult r =
        RunAdTest(data,
                  Click(0.1, kRewardedBtn) +  // no video yet: dropped, the game stays paused
                      State(0.3) + Click(2.0, kRewardedBtn) + State(2.5) + State(3.5) + Click(4.0, kShowBtn) +
                      Click(4.2, kShowBtn) +  // lands on the advertisement over the screen
                      State(4.5) + Click(6.5, kLoadBtn),
                  "1", 8.5);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> states = Lines(r.out);
    ASSERT_EQ(states.size(), 4u) << r.out;
    EXPECT_EQ(JsonNumber(states[0], "time_scale"), 0);
    EXPECT_NEAR(JsonNumber(states[0], "game_seconds"), 0.1, 0.02) << "paused since the press";
    // The video opens at 2.0 s and lasts 1 s, so the state at 2.5 s falls inside it and the one at
    // 3.5 s after it.
    EXPECT_EQ(JsonNumber(states[1], "time_scale"), 0);
    EXPECT_NE(states[1].find("\"ad_showing\":true"), std::string::npos) << states[1];
    EXPECT_EQ(JsonNumber(states[2], "time_scale"), 1);
    // The interstitial opened at 4.0 s and runs until about 5.0 s.
    EXPECT_NE(states[3].find("\"ad_showing\":true"), std::string::npos) << states[3];
    // The press at 2.0 s is the one that gets an answer; the dropped press at 0.1 s must not add a
    // second.
    EXPECT_EQ(Count(r.err, "isReward == True\n"), 1u) << r.err;
    EXPECT_EQ(Count(r.err, "click " + std::string(kShowBtn) + "\n"), 1u) << r.err;
    EXPECT_EQ(Count(r.err, "InterstitialAdShowFailedEvent"), 0u)
        << "the second press never reached the button";
    // The first load after ready, the unit's reload after the close, and the load button.
    EXPECT_EQ(Count(r.err, "InterstitialAdReadyEvent\n"), 3u) << r.err;
}

// The 5 s video opens at 2.0 s and would end by itself at 7.0 s. The run stops at 3.5 s, so a
// closed advertisement at 3.2 s can only come from the press on the close button at 3.0 s.
TEST(AdTestScreens, ClosingTheVideoEarlyResumesTheGameWithoutReward) {
    TempDir data;
    RunResult r =
        RunAdTest(data, Click(2.0, kRewardedBtn) + State(2.5) + Click(3.0, kCloseBtn) + State(3.2), "5", 3.5);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> states = Lines(r.out);
    ASSERT_EQ(states.size(), 2u) << r.out;
    EXPECT_NE(states[0].find("\"ad_showing\":true"), std::string::npos) << states[0];
    EXPECT_EQ(JsonNumber(states[0], "time_scale"), 0);
    EXPECT_NE(states[1].find("\"ad_showing\":false"), std::string::npos) << "closed 4 s before its end";
    EXPECT_EQ(JsonNumber(states[1], "time_scale"), 1);
    EXPECT_NE(r.err.find("click AdOverlay/Panel/CloseBtn\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("rewarded video closed by the player before its end"), std::string::npos) << r.err;
    // An early close still answers the request, once, with false.
    EXPECT_EQ(Count(r.err, "isReward == False\n"), 1u) << r.err;
    EXPECT_EQ(Count(r.err, "isReward == True"), 0u) << r.err;
}

TEST(AdTestScreens, LabelsShowReadinessTheLastResultAndTheCounter) {
    AdTestWorld w;
    GameObject* screen = w.engine.CreateGameObject("TestSdk");
    GameObject* label = w.engine.CreateGameObject("Text", screen->transform());
    auto* test = screen->AddComponent<TestSdk>();
    test->text = Ref<Text>(label->AddComponent<Text>());
    GameObject* counterScreen = w.engine.CreateGameObject("Interstitial");
    auto* counter = counterScreen->AddComponent<Interstitial>();
    counter->text =
        Ref<Text>(w.engine.CreateGameObject("Text", counterScreen->transform())->AddComponent<Text>());
    w.Frames(3);
    EXPECT_EQ(test->GetText(), "No/No");
    EXPECT_EQ(counter->GetText(), "0.04 s");
    ASSERT_TRUE(w.RunUntilVideoReady());
    w.Frames(2);
    EXPECT_EQ(test->GetText(), "Yes/No");
    test->OnTestBtnClick();
    ASSERT_TRUE(w.RunUntil([&] { return test->GetIsReward(); }, 2));
    w.Frames(2);
    // Two frames are about 0.03 s and a load takes 0.1 s, so no new video can be ready yet.
    EXPECT_EQ(test->GetText(), "No/Yes") << "the next video is still loading";
    EXPECT_EQ(w.timeScale(), 1);
    w.Seconds(1);
    // These 60 frames and the 2 before them make about 1.03 s, inside the tolerance of 0.05. stof
    // reads the leading number and stops at the unit.
    EXPECT_NEAR(std::stof(counter->GetText()), 1, 0.05) << "counted since the video closed";
    // Game time stands still during the video, so dividing it by the step length leaves out the
    // time spent paused.
    const double steps = w.engine.gameTime() / w.engine.fixedDeltaTime();
    // The angle is read between 0 and 360, so turning back counts down from 360: after 100 steps
    // it is 350. The tolerance allows for one step of difference.
    EXPECT_NEAR(label->transform()->localEulerAngles().z, 360 - 0.1 * steps, 0.15)
        << "0.1 degree back a step";
}

}  // namespace
}  // namespace hi::test
