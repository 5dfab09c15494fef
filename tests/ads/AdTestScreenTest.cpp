// The ad test screens, pressed by hand (keys stand in for their buttons until the UI lands).

#include <gtest/gtest.h>

#include "AdTestWorld.h"
#include "ads/Interstitial.h"
#include "ads/TestSdk.h"
#include "support/RunHarvester.h"

namespace hi::test {
namespace {

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(AdTestScreens, RewardedAndInterstitialTestsByHand) {
    TempDir data;
    // Ready at 0.5 s, the first video and interstitial loaded 1 s later; videos play 1 s.
    WriteFile(data.path() / "s.jsonl",
              "{\"at\":0.1,\"do\":\"key\",\"key\":\"R\"}\n"  // no video yet: dropped, the game stays paused
              "{\"at\":0.3,\"do\":\"state\"}\n"
              "{\"at\":2.0,\"do\":\"key\",\"key\":\"R\"}\n"
              "{\"at\":2.5,\"do\":\"state\"}\n"
              "{\"at\":3.5,\"do\":\"state\"}\n"
              "{\"at\":4.0,\"do\":\"key\",\"key\":\"S\"}\n"
              "{\"at\":4.2,\"do\":\"key\",\"key\":\"S\"}\n"  // one at a time
              "{\"at\":4.5,\"do\":\"state\"}\n"
              "{\"at\":6.5,\"do\":\"key\",\"key\":\"L\"}\n");
    RunResult r = RunHarvester({"--headless", "--data-dir", data.str(), "--scene", "AdTest", "--script",
                                (data.path() / "s.jsonl").string(), "--ads", "video-length=1", "--seconds", "8.5"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::istringstream lines(r.out);
    std::string dropped, showing, closed, interstitial;
    std::getline(lines, dropped);
    std::getline(lines, showing);
    std::getline(lines, closed);
    std::getline(lines, interstitial);
    EXPECT_EQ(JsonNumber(dropped, "time_scale"), 0);
    EXPECT_NEAR(JsonNumber(dropped, "game_seconds"), 0.1, 0.02) << "paused since the press";
    EXPECT_EQ(JsonNumber(showing, "time_scale"), 0);
    EXPECT_NE(showing.find("\"ad_showing\":true"), std::string::npos) << showing;
    EXPECT_EQ(JsonNumber(closed, "time_scale"), 1);
    EXPECT_NE(interstitial.find("\"ad_showing\":true"), std::string::npos) << interstitial;
    EXPECT_EQ(Count(r.err, "isReward == True\n"), 1u) << r.err;
    EXPECT_EQ(Count(r.err, "InterstitialAdShowFailedEventanother advertisement is showing\n"), 1u);
    // The first load after ready, the unit's reload after the close, and the load button.
    EXPECT_EQ(Count(r.err, "InterstitialAdReadyEvent\n"), 3u);
}

TEST(AdTestScreens, LabelsShowReadinessTheLastResultAndTheCounter) {
    AdTestWorld w;
    GameObject* screen = w.engine.CreateGameObject("TestSdk");
    GameObject* label = w.engine.CreateGameObject("Text", screen->transform());
    auto* test = screen->AddComponent<TestSdk>();
    test->text = Ref<GameObject>(label);
    auto* counter = w.engine.CreateGameObject("Interstitial")->AddComponent<Interstitial>();
    w.Frames(3);
    EXPECT_EQ(test->GetText(), "False/False");
    EXPECT_NEAR(std::stof(counter->GetText()), 0.04, 1e-4) << counter->GetText();
    EXPECT_EQ(counter->GetText().back(), '/');
    ASSERT_TRUE(w.RunUntilVideoReady());
    w.Frames(2);
    EXPECT_EQ(test->GetText(), "True/False");
    test->OnTestBtnClick();
    ASSERT_TRUE(w.RunUntil([&] { return test->GetIsReward(); }, 2));
    w.Frames(2);
    EXPECT_EQ(test->GetText(), "False/True") << "the next video is still loading";
    EXPECT_EQ(w.timeScale(), 1);
    w.Seconds(1);
    EXPECT_NEAR(std::stof(counter->GetText()), 1, 0.05) << "counted since the video closed";
    const double steps = w.engine.gameTime() / w.engine.fixedDeltaTime();
    EXPECT_NEAR(label->transform()->localEulerAngles().z, 360 - 0.1 * steps, 0.15) << "0.1 degree back a step";
}

}  // namespace
}  // namespace hi::test
