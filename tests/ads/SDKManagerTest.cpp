// The SDK manager as the game uses it: the game is paused while any advertisement shows, the
// banner keeps retrying, and a network that fails every load never stalls play.

#include <gtest/gtest.h>

#include "AdTestWorld.h"
#include "config/ABTestManager.h"

namespace hi::test {
namespace {

TEST(SDKManager, RegistersWhenCreatedAndSurvivesSceneLoads) {
    AdTestWorld w;
    EXPECT_EQ(SDKManager::Instance(), w.manager);
    EXPECT_FALSE(w.manager->GetVelmoraReady());
    EXPECT_EQ(w.manager->gameObject()->sceneId(), 0) << "kept across scene loads";
    // Even with a ready delay of 0 the notification needs the engine to run; it does not arrive
    // while the manager is being created.
    w.Frames(2);
    EXPECT_TRUE(w.manager->GetVelmoraReady());
}

TEST(SDKManager, TheGameIsPausedWhileAnyAdvertisementShows) {
    AdTestWorld w;
    ASSERT_TRUE(w.RunUntilVideoReady());
    bool rewarded = false;
    w.manager->PlayRewardedVideo([&](bool r) { rewarded = r; }, "Infinite_Damage");
    // An interstitial load failing over and over while the video shows must not resume play.
    AdSettings failing = QuickAds();
    failing.loadFail = 1;
    // Without a delay a failed load can be followed by another on the next frame, which gives the
    // pause as many chances as possible to be lifted by mistake.
    failing.loadDelay = 0;
    w.ads().SetSettings(failing);
    w.ads().LoadInterstitial();
    // 50 frames are about 0.83 s, short of the video's 1 s, so the game must be paused in every
    // one of them.
    for (int i = 0; i < 50; ++i) {
        w.Frames(1);
        ASSERT_EQ(w.timeScale(), 0) << "frame " << i;
    }
    // Loads have to succeed again, or the interstitial awaited further down could not appear.
    w.ads().SetSettings(QuickAds());
    ASSERT_TRUE(w.RunUntil([&] { return rewarded; }, 2));
    EXPECT_EQ(w.timeScale(), 1);

    ASSERT_TRUE(w.RunUntil([&] { return w.ads().IsShowing(); }, 30)) << "the idle interstitial";
    EXPECT_EQ(w.timeScale(), 0);
    ASSERT_TRUE(w.RunUntil([&] { return !w.ads().IsShowing(); }, 2));
    EXPECT_EQ(w.timeScale(), 1);
}

TEST(SDKManager, TheBannerRetriesUntilOneLoads) {
    AdSettings failing = QuickAds();
    failing.fill = 0;
    AdTestWorld w(failing);
    ASSERT_TRUE(w.RunUntil([&] { return w.manager->GetVelmoraReady(); }, 2));
    w.manager->ShowBanner();
    w.Seconds(2);
    EXPECT_FALSE(w.ads().IsBannerShown());
    const int failures = w.ads().stats().loadFailures;
    // One attempt per format would leave only a few failures. More than 10 within 2 s, at 0.1 s a
    // load, takes repeated attempts.
    EXPECT_GT(failures, 10);
    // ShowBanner is not called again, so the banner has to come from the retries already under
    // way.
    w.ads().SetSettings(QuickAds());
    EXPECT_TRUE(w.RunUntil([&] { return w.ads().IsBannerShown(); }, 1));
}

TEST(SDKManager, AMinuteOfFailingLoadsNeitherStallsNorPausesPlay) {
    AdSettings failing = QuickAds();
    failing.loadFail = 1;
    failing.loadDelay = 0;
    AdTestWorld w(failing);
    w.Frames(2);
    w.manager->StartGame();
    w.manager->ShowBanner();
    const double gameStart = w.engine.gameTime();
    int pausedFrames = 0;
    // 3600 frames of 1/60 s make the minute.
    for (int i = 0; i < 3600; ++i) {
        w.Frames(1);
        // The comparison adds 1 for a paused frame and 0 for a running one.
        pausedFrames += w.timeScale() == 0;
    }
    EXPECT_EQ(pausedFrames, 0);
    EXPECT_NEAR(w.engine.gameTime() - gameStart, 60, 0.05);
    // One attempt per frame for each format at most: retries wait for the next frame.
    const int loads = w.ads().stats().loads;
    // The lower bound shows that retries went on through the whole minute. The upper one is three
    // formats times 3602 frames, the two before the loop included: 10806.
    EXPECT_GT(loads, 3600);
    EXPECT_LE(loads, 3 * 3602);
    // With no load delay no attempt is left pending, so the two counts must match exactly.
    EXPECT_EQ(w.ads().stats().loadFailures, loads);
    EXPECT_TRUE(w.manager->GetInterstitialVideoAd().IsCounterComplete()) << "due, waiting for a fill";
}

TEST(SDKManager, TheReadyNotificationReadsTheRemoteSwitches) {
    // GemAndTrolley 1 turns the first switch on, 2 turns infinite damage off, and 3 gives the same
    // result as no value. FarmSwitch 1 turns the farm on and lowers its unlock level from 20 to 4,
    // while 2 acts like no value.
    struct Case {
        std::map<std::string, int> remote;
        bool gemAndTrolley, infiniteDamage, farm;
        int farmLevel;
    } cases[] = {
        {{}, false, true, false, 20},
        {{{"GemAndTrolley", 1}}, true, true, false, 20},
        {{{"GemAndTrolley", 2}, {"FarmSwitch", 1}}, false, false, true, 4},
        {{{"GemAndTrolley", 3}, {"FarmSwitch", 2}}, false, true, false, 20},
    };
    for (const Case& c : cases) {
        PublisherSettings publisher = ReadyAfter(0.2);
        publisher.remote = c.remote;
        AdTestWorld w(QuickAds(), publisher);
        ABTestManager* ab = ABTestManager::Instance();
        // Five frames are about 0.08 s, still before the ready delay of 0.2 s, so the remote
        // values must not show yet.
        w.Frames(5);
        EXPECT_FALSE(ab->GetAB_GemAndTrolley_switch()) << "defaults until ready";
        EXPECT_TRUE(ab->GetAB_InfiniteDamage_switch());
        ASSERT_TRUE(w.RunUntil([&] { return w.manager->GetVelmoraReady(); }, 1));
        EXPECT_EQ(ab->GetAB_GemAndTrolley_switch(), c.gemAndTrolley);
        EXPECT_EQ(ab->GetAB_InfiniteDamage_switch(), c.infiniteDamage);
        EXPECT_EQ(ab->GetAB_Farm_switch(), c.farm);
        EXPECT_EQ(ab->GetUnlockLevel_Farm(), c.farmLevel);
    }
}

}  // namespace
}  // namespace hi::test
