// A window asks for a rewarded video and grants its reward only when the callback says so.

#include <gtest/gtest.h>

#include <optional>

#include "AdTestWorld.h"

namespace hi::test {
namespace {

// Records the answers to one PlayRewardedVideo request. The callback holds this object's address,
// so a Request must stay in place for as long as an answer can still come. An empty result means
// no answer so far, which is different from false.
struct Request {
    int calls = 0;
    std::optional<bool> result;
    RewardedVideoAd::RewardedCallBack Callback() {
        return [this](bool isRewarded) {
            ++calls;
            result = isRewarded;
        };
    }
};

TEST(RewardedVideo, AWatchedVideoPausesTheGameAndRewardsOnClose) {
    AdTestWorld w;
    ASSERT_TRUE(w.RunUntilVideoReady());
    w.manager->StartGame();
    w.Seconds(10);
    // Ten seconds make a later restart of the counter easy to see, and are too short for the idle
    // interstitial at 20 s to get in the way.
    ASSERT_GT(w.manager->GetInterstitialVideoAdCounter(), 9.5f);

    std::vector<std::string> order;
    auto& ev = w.ads().rewardedVideoEvents;
    Connection c1 = ev.onRewarded.Add([&](const std::string& p) { order.push_back("rewarded " + p); });
    Connection c2 = ev.onClosed.Add([&] { order.push_back("closed"); });
    Request r;
    w.manager->PlayRewardedVideo(r.Callback(), "Extra_Gold");
    // Read before another frame runs: the pause and the loss of readiness must both happen inside
    // the call.
    EXPECT_EQ(w.timeScale(), 0) << "paused from the request on";
    EXPECT_FALSE(w.manager->GetRewardedVideoReady());
    w.Seconds(0.5);
    EXPECT_EQ(w.timeScale(), 0);
    EXPECT_EQ(r.calls, 0);

    ASSERT_TRUE(w.RunUntil([&] { return r.calls > 0; }, 2));
    EXPECT_EQ(order, (std::vector<std::string>{"rewarded Extra_Gold", "closed"}));
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(r.result, true);
    EXPECT_EQ(w.timeScale(), 1);
    EXPECT_LT(w.manager->GetInterstitialVideoAdCounter(), 0.1f) << "the interstitial interval restarts";

    // A network that repeats its close must not grant the reward twice.
    w.Seconds(1);
    // Both events are raised by hand with no showing behind them. The request is already answered,
    // so neither may reach the callback. The counter stands about 1 s past the real close and
    // would drop back to 0 if either event restarted it.
    w.ads().rewardedVideoEvents.onClosed.Raise();
    w.ads().rewardedVideoEvents.onShowFailed.Raise({AdError::ShowFailed, "late"});
    EXPECT_EQ(r.calls, 1);
    EXPECT_GT(w.manager->GetInterstitialVideoAdCounter(), 0.9f) << "nor restart the interval again";
}

// A video closed before its end, or one that fails to show, gives false; only a closed one
// restarts the interstitial interval.
TEST(RewardedVideo, UnrewardedEndsGiveFalseAndOnlyACloseRestartsTheInterval) {
    // In the first case the video opens but is not watched to its end; in the second, showFail = 1
    // makes the showing itself fail, so the counter must keep the 10 s it had gathered.
    struct Case {
        const char* name;
        bool watchToEnd;
        double showFail;
        bool restartsInterval;
    } cases[] = {
        {"closed halfway", false, 0, true},
        {"failed to show", true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdSettings ads = QuickAds();
        ads.watchToEnd = c.watchToEnd;
        ads.showFail = c.showFail;
        AdTestWorld w(ads);
        ASSERT_TRUE(w.RunUntilVideoReady());
        w.manager->StartGame();
        w.Seconds(10);
        Request r;
        w.manager->PlayRewardedVideo(r.Callback(), "Welcome_Back");
        ASSERT_TRUE(w.RunUntil([&] { return r.calls > 0; }, 3));
        EXPECT_EQ(r.result, false);
        EXPECT_EQ(w.timeScale(), 1);
        if (c.restartsInterval)
            EXPECT_LT(w.manager->GetInterstitialVideoAdCounter(), 0.1f);
        else
            EXPECT_GT(w.manager->GetInterstitialVideoAdCounter(), 9.5f);
        // Leaves time for a second, late answer to turn up.
        w.Seconds(2);
        EXPECT_EQ(r.calls, 1) << "one answer per request";
    }
}

TEST(RewardedVideo, RequestsWithoutAReadyVideoOrDuringAShowingAreIgnored) {
    AdTestWorld w;
    Request early;
    w.manager->PlayRewardedVideo(early.Callback(), "Sell_Booster");
    EXPECT_EQ(w.timeScale(), 1) << "no video yet: nothing happens";

    ASSERT_TRUE(w.RunUntilVideoReady());
    Request first, second;
    w.manager->PlayRewardedVideo(first.Callback(), "Sell_Booster");
    // Five frames in, the 1 s video is still running when the second request arrives.
    w.Frames(5);
    w.manager->PlayRewardedVideo(second.Callback(), "Extra_Gem");
    ASSERT_TRUE(w.RunUntil([&] { return first.calls > 0; }, 3));
    // Long enough for a request that had been queued to be shown and answered, and for the next
    // video, which loads in 0.1 s, to arrive.
    w.Seconds(3);
    EXPECT_EQ(first.result, true);
    EXPECT_EQ(second.calls, 0);
    EXPECT_EQ(early.calls, 0);
    EXPECT_EQ(w.ads().stats().shows, 1) << "only one video was asked of the network";
    EXPECT_TRUE(w.manager->GetRewardedVideoReady()) << "the next video was fetched after the close";
}

TEST(RewardedVideo, ARequestDuringAnInterstitialFailsAndKeepsTheGamePaused) {
    AdTestWorld w;
    ASSERT_TRUE(w.RunUntilVideoReady());
    ASSERT_TRUE(w.RunUntil([&] { return w.ads().IsShowing(); }, 30)) << "the idle interstitial";
    Request r;
    w.manager->PlayRewardedVideo(r.Callback(), "Extra_Gold");
    // The interstitial lasts 1 s and the refusal must come within 0.5 s, so the checks that follow
    // run while it still covers the screen.
    ASSERT_TRUE(w.RunUntil([&] { return r.calls > 0; }, 0.5));
    EXPECT_EQ(r.result, false);
    EXPECT_TRUE(w.ads().IsShowing());
    EXPECT_EQ(w.timeScale(), 0) << "the interstitial still covers the game";
    ASSERT_TRUE(w.RunUntil([&] { return !w.ads().IsShowing(); }, 2));
    // It is the interstitial's close that resumes the game, not the failed request.
    EXPECT_EQ(w.timeScale(), 1);
    EXPECT_TRUE(w.manager->GetRewardedVideoReady()) << "the fetched video is still there";
}

}  // namespace
}  // namespace hi::test
