// Interstitials come on a play-time schedule: every 90 s, every 60 s after 450 s of play,
// every 50 s after 900 s, and every 20 s while the player is idle.

#include <gtest/gtest.h>

#include "AdTestWorld.h"

namespace hi::test {
namespace {

// Records the game time of every interstitial that opens.
struct ShowLog {
    explicit ShowLog(AdTestWorld& w) : world(w) {
        opened =
            w.ads().interstitialEvents.onOpened.Add([this] { times.push_back(world.engine.gameTime()); });
    }
    AdTestWorld& world;
    std::vector<double> times;
    Connection opened;
};

TEST(InterstitialSchedule, TheIntervalShortensWithPlayTime) {
    AdTestWorld w;
    Input::InjectKey("A", true);  // an active player: never idle
    ASSERT_TRUE(w.RunUntil([&] { return w.manager->GetVelmoraReady(); }, 2));
    const double start = w.engine.gameTime();
    ShowLog log(w);
    // Game time stands still while an interstitial pauses the game, so the gaps hold play time
    // only. The 1000 s of play therefore take longer in real time, hence the limit of 1200.
    w.RunUntil([&] { return w.engine.gameTime() - start > 1000; }, 1200);
    // A show comes one physics step after its interval has passed; the counter runs again
    // from the close.
    std::vector<double> expectedGaps = {90, 90, 90, 90, 60, 60, 60, 60, 60, 60, 60, 50, 50};
    // The 14 shows fall near 90, 180, 270, 360 and 450 s, then every 60 s up to 870, then at 920
    // and 970. The gap that begins at 870 is already 50, because play passes 900 s before 60 s
    // would be up.
    ASSERT_GE(log.times.size(), expectedGaps.size() + 1);
    EXPECT_NEAR(log.times[0] - start, 90, 0.1);
    for (std::size_t i = 0; i < expectedGaps.size(); ++i)
        EXPECT_NEAR(log.times[i + 1] - log.times[i], expectedGaps[i], 0.1) << "gap " << i;
}

TEST(InterstitialSchedule, AnIdlePlayerSeesOneEveryTwentySeconds) {
    struct Case {
        const char* name;
        double activeSeconds;  // input held from the start for this long
        double firstShow;      // game time after ready
    } cases[] = {
        {"idle from the start", 0, 20},
        // Idle at 45 s with 45 s already counted: due on the next step.
        {"idle after 25 s of play", 25, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdTestWorld w;
        ASSERT_TRUE(w.RunUntil([&] { return w.manager->GetVelmoraReady(); }, 2));
        const double start = w.engine.gameTime();
        ShowLog log(w);
        if (c.activeSeconds > 0) {
            Input::InjectKey("A", true);
            w.Seconds(c.activeSeconds);
            Input::InjectKey("A", false);
        }
        // Neither case is idle yet: the first has only just become ready, and the second let go of
        // its key a moment ago.
        EXPECT_FALSE(w.manager->isUnTouchScreen);
        // The third show is expected 60 s or 85 s after ready, well inside the limit.
        w.RunUntil([&] { return log.times.size() >= 3; }, 120);
        ASSERT_EQ(log.times.size(), 3u);
        // Interstitials opening and closing do not count as input, so the player is still idle at
        // the third one.
        EXPECT_TRUE(w.manager->isUnTouchScreen);
        EXPECT_NEAR(log.times[0] - start, c.firstShow, 0.1);
        EXPECT_NEAR(log.times[1] - log.times[0], 20, 0.1);
        EXPECT_NEAR(log.times[2] - log.times[1], 20, 0.1);
    }
}

TEST(InterstitialSchedule, TheForecastNamesTheMomentTheNextOneIsDue) {
    // The player holds a key for `playFor` seconds of game time, then stays away. Every
    // forecast read after that (twice a second) must name the moment the next interstitial
    // falls due, and say whether it is known: away from the screen it is not, unless the
    // ad comes before the idle rule could bring it sooner.
    struct Case {
        const char* name;
        double playFor;
        double runFor;
        bool knownWhileAway;
    } cases[] = {
        {"playing throughout, past both play-time marks", 1e9, 1000, true},
        {"idle from the start", 0, 70, false},
        {"away after 25 s of play", 25, 70, false},
        {"away 10 s before the ad", 80, 95, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdTestWorld w;
        ASSERT_TRUE(w.RunUntil([&] { return w.manager->GetVelmoraReady(); }, 2));
        auto& unit = w.manager->GetInterstitialVideoAd();
        const double start = w.engine.gameTime();
        const bool away = c.playFor < c.runFor;
        if (c.playFor > 0) Input::InjectKey("A", true);
        std::vector<std::pair<double, SDKManager::InterstitialForecast>> forecasts;
        std::vector<double> dues;
        bool wasDue = unit.IsCounterComplete();
        for (long frame = 0; w.engine.gameTime() - start < c.runFor; ++frame) {
            ASSERT_LT(frame, 200000) << "bounded";
            const double now = w.engine.gameTime() - start;
            if (away && now >= c.playFor && Input::AnyHeld()) Input::InjectKey("A", false);
            if (frame % 30 == 0 && unit.IsCounting() && (!away || now >= c.playFor + 0.1))
                forecasts.emplace_back(now, w.manager->ForecastInterstitial());
            w.Frames(1);
            if (unit.IsCounterComplete() && !wasDue) dues.push_back(w.engine.gameTime() - start);
            wasDue = unit.IsCounterComplete();
        }
        ASSERT_FALSE(forecasts.empty());
        std::size_t next = 0, checked = 0;
        for (const auto& [at, f] : forecasts) {
            while (next < dues.size() && dues[next] < at) ++next;
            if (next == dues.size()) break;
            ++checked;
            EXPECT_NEAR(at + f.seconds, dues[next], 0.05) << "read at " << at << " s";
            EXPECT_EQ(f.known, !away || c.knownWhileAway) << "read at " << at << " s";
        }
        EXPECT_GT(checked, 0u);
    }
}

TEST(InterstitialSchedule, ATouchEndsIdlenessAndRestartsItsCount) {
    // No interstitial loads: one showing would pause the game, and the idle count with it.
    AdSettings nothingLoads = QuickAds();
    nothingLoads.fill = 0;
    AdTestWorld w(nothingLoads);
    ASSERT_TRUE(w.RunUntil([&] { return w.manager->GetVelmoraReady(); }, 2));
    // This wait and the next lie on either side of the 20 s limit: 19.5 s is not idle yet, 20.1 s
    // is.
    w.Seconds(19.5);
    EXPECT_FALSE(w.manager->isUnTouchScreen);
    w.Seconds(0.6);
    EXPECT_TRUE(w.manager->isUnTouchScreen);
    Input::InjectPointer(0, {100, 100}, true);
    // The pointer stays down for two frames so that the press is seen by the stepped engine before
    // it is lifted.
    w.Frames(2);
    Input::InjectPointer(0, {100, 100}, false);
    EXPECT_FALSE(w.manager->isUnTouchScreen);
    // About 39.6 s have now passed since ready, so a count that had carried on through the touch
    // would have set the flag again.
    w.Seconds(19.5);
    EXPECT_FALSE(w.manager->isUnTouchScreen) << "the count starts again at the touch";
}

TEST(InterstitialSchedule, NothingCountsBeforeThePublisherSdkIsReady) {
    PublisherSettings never;
    // An empty delay means that the ready notification never comes.
    never.readyDelay.reset();
    AdTestWorld w(QuickAds(), never);
    w.Frames(1);
    w.manager->StartGame();
    // Longer than the 20 s that make a ready game idle, so a flag that is still false shows that
    // StartGame alone does not begin the count.
    w.Seconds(30);
    EXPECT_FALSE(w.manager->isUnTouchScreen);
    EXPECT_EQ(w.manager->GetCurTouchEndTime(), 0);
    EXPECT_EQ(w.manager->GetInterstitialVideoAdCounter(), 0);
    EXPECT_EQ(w.ads().stats().loads, 0) << "no advertising request before ready";
}

TEST(InterstitialUnit, ADueInterstitialShowsOnTheFirstStepAfterItIsReady) {
    AdSettings failing = QuickAds();
    failing.loadFail = 1;
    AdTestWorld w(failing);
    ASSERT_TRUE(w.RunUntil([&] { return w.manager->GetVelmoraReady(); }, 2));
    auto& unit = w.manager->GetInterstitialVideoAd();
    ASSERT_TRUE(w.RunUntil([&] { return unit.IsCounterComplete(); }, 30)) << "idle: due after 20 s";
    w.Seconds(5);
    EXPECT_FALSE(w.ads().IsShowing()) << "due, but nothing loads";
    EXPECT_EQ(w.timeScale(), 1);

    w.ads().SetSettings(QuickAds());
    double readyAt = -1;
    Connection c = w.ads().interstitialEvents.onReady.Add([&] { readyAt = w.engine.gameTime(); });
    ASSERT_TRUE(w.RunUntil([&] { return w.ads().IsShowing(); }, 2));
    ASSERT_GE(readyAt, 0);
    EXPECT_LE(w.engine.gameTime() - readyAt, w.engine.fixedDeltaTime() + 1e-6);
    EXPECT_EQ(w.timeScale(), 0);
    ASSERT_TRUE(w.RunUntil([&] { return !w.ads().IsShowing(); }, 2));
    EXPECT_EQ(w.timeScale(), 1);
    EXPECT_FALSE(unit.IsCounterComplete()) << "counting again from the close";
}

TEST(InterstitialUnit, AFailedShowStaysDueAndShowsTheNextOne) {
    AdSettings ads = QuickAds();
    ads.showFail = 1;
    AdTestWorld w(ads);
    ASSERT_TRUE(w.RunUntil([&] { return w.manager->GetVelmoraReady(); }, 2));
    auto& unit = w.manager->GetInterstitialVideoAd();
    ASSERT_TRUE(w.RunUntil([&] { return unit.IsCounterComplete(); }, 30));
    w.Seconds(3);
    EXPECT_GE(w.ads().stats().showFailures, 2) << "each failure reloads and tries again";
    EXPECT_TRUE(unit.IsCounterComplete());
    AdSettings nothingLoads = ads;
    // With loads failing too, no further show can be tried, so the time scale is read after the
    // last failure and not in the middle of another attempt.
    nothingLoads.loadFail = 1;
    w.ads().SetSettings(nothingLoads);
    w.Seconds(1);
    EXPECT_EQ(w.timeScale(), 1) << "a failed show does not leave the game paused";
    w.ads().SetSettings(QuickAds());
    // One second is enough only because the interstitial is still due; a restarted interval would
    // need at least 20 s.
    EXPECT_TRUE(w.RunUntil([&] { return w.ads().IsShowing(); }, 1));
}

}  // namespace
}  // namespace hi::test
