// The ad network stand-in: notifications arrive on later frames, on real time, in the order
// a real network sends them, and its luck follows the seed.

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/SdkStandIns.h"

namespace hi::test {
namespace {

class AdNetwork : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override { Log::SetConsole(true); }
    void Install(const AdSettings& s) {
        InstallSdkStandIns(engine, s, PublisherSettings{});
        ads = engine.GetModule<AdMediationSdk>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
    }
    Engine engine;
    AdMediationSdk* ads = nullptr;
    std::vector<std::string> heard;
};

TEST_F(AdNetwork, ARewardedVideoPlaysItsLengthInRealTimeWhileTheGameIsPaused) {
    AdSettings s;
    s.loadDelay = 0.5;
    s.videoLength = 2;
    Install(s);
    auto& ev = ads->rewardedVideoEvents;
    // Holds the connections for the whole test; a dropped return value would end its listener at
    // once.
    std::vector<Connection> c;
    c.push_back(
        ev.onAvailabilityChanged.Add([&](bool a) { heard.push_back(a ? "available" : "unavailable"); }));
    c.push_back(ev.onOpened.Add([&] { heard.push_back("opened"); }));
    c.push_back(ev.onStarted.Add([&] { heard.push_back("started"); }));
    c.push_back(ev.onEnded.Add([&] { heard.push_back("ended"); }));
    c.push_back(ev.onRewarded.Add([&](const std::string& p) { heard.push_back("rewarded " + p); }));
    c.push_back(ev.onClosed.Add([&] { heard.push_back("closed"); }));

    Frames(10);
    EXPECT_TRUE(heard.empty()) << "nothing is fetched before the network starts";
    ads->Init();
    // 29 frames are just under 0.5 s and the 30th reaches it. The ten frames before Init do not
    // count towards the delay.
    Frames(29);
    EXPECT_TRUE(heard.empty());
    Frames(1);
    ASSERT_EQ(heard, (std::vector<std::string>{"available"})) << "after 0.5 s";

    engine.SetTimeScale(0);
    ads->ShowRewardedVideo("Trolley_RV");
    EXPECT_EQ(heard.size(), 1u) << "nothing from inside the call";
    // The state changes inside the call, while the "unavailable" notification waits for a later
    // frame.
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());
    // 119 frames are just short of the 2 s video, and the next one completes it. All three closing
    // notifications then arrive in that single frame, the reward before the close.
    Frames(119);
    EXPECT_EQ(heard, (std::vector<std::string>{"available", "unavailable", "opened", "started"}));
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"available", "unavailable", "opened", "started", "ended",
                                               "rewarded Trolley_RV", "closed"}))
        << "2 s of real time at time scale 0";
    Frames(30);
    EXPECT_EQ(heard.back(), "available") << "the next video is fetched after the close";
}

TEST_F(AdNetwork, FailuresAnswerOnTheNextFrameAtTheEarliest) {
    AdSettings s;
    s.loadDelay = 0;
    s.fill = 0;
    Install(s);
    auto& ev = ads->interstitialEvents;
    std::vector<Connection> c;
    c.push_back(ev.onLoadFailed.Add([&](const AdError& e) {
        heard.push_back("load failed: " + e.description);
        // Asks again from inside the failure's own notification. An answer given within the call
        // would recurse without end; waiting for the next frame limits it to one retry a frame.
        ads->LoadInterstitial();  // a retry at once, as the game does
    }));
    c.push_back(
        ev.onShowFailed.Add([&](const AdError& e) { heard.push_back("show failed: " + e.description); }));
    ads->LoadInterstitial();
    ads->ShowInterstitial();
    EXPECT_TRUE(heard.empty());
    Frames(1);
    // Both requests are answered in the same frame, in the order they were made.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"load failed: no fill", "show failed: no interstitial loaded"}));
    Frames(10);
    // Two entries from the first frame plus one failed retry in each of the ten that follow.
    EXPECT_EQ(heard.size(), 12u) << "one retry per frame";
}

TEST_F(AdNetwork, OneAdvertisementAtATime) {
    AdSettings s;
    s.loadDelay = 0;
    s.videoLength = 1;
    Install(s);
    ads->Init();
    ads->LoadInterstitial();
    Frames(2);
    ASSERT_TRUE(ads->IsInterstitialReady());
    ASSERT_TRUE(ads->IsRewardedVideoAvailable());
    Connection c =
        ads->rewardedVideoEvents.onShowFailed.Add([&](const AdError& e) { heard.push_back(e.description); });
    ads->ShowInterstitial();
    // The showing state is set at once, which lets the second request below be refused although no
    // frame has passed.
    EXPECT_TRUE(ads->IsShowing());
    ads->ShowRewardedVideo("Extra_Gold");
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"another advertisement is showing"}));
    // With the frame above this makes 61 frames, just over the 1 s length, so the interstitial has
    // ended.
    Frames(60);
    EXPECT_FALSE(ads->IsShowing());
    // A refused show does not use up the loaded video.
    EXPECT_TRUE(ads->IsRewardedVideoAvailable()) << "still loaded";
}

// The window's overlay: the player presses close after `closeAfter` frames.
class ClosingPresenter final : public AdPresenter {
public:
    explicit ClosingPresenter(int closeAfter, std::vector<std::string>& seen)
        : closeAfter_(closeAfter), seen_(seen) {}
    void Open(const AdView& ad) override { seen_.push_back("open " + ad.format + " " + ad.placement); }
    // Counts down before comparing, so a presenter made with 30 asks to close on its 30th call;
    // `<=` keeps the answer true if it is called again.
    bool Frame(float) override { return --closeAfter_ <= 0; }
    void Close() override { seen_.push_back("close"); }
    void SetBanner(bool) override {}

private:
    int closeAfter_;
    std::vector<std::string>& seen_;
};

TEST_F(AdNetwork, ClosingAVideoBeforeItsEndEarnsNoReward) {
    AdSettings s;
    s.loadDelay = 0;
    // 5 s are 300 frames, so a close at frame 30 comes well before the end.
    s.videoLength = 5;
    Install(s);
    std::vector<std::string> shown;
    ads->SetPresenter(std::make_unique<ClosingPresenter>(30, shown));
    ads->Init();
    Frames(1);
    auto& ev = ads->rewardedVideoEvents;
    Connection a = ev.onRewarded.Add([&](const std::string&) { heard.push_back("rewarded"); });
    Connection b = ev.onClosed.Add([&] { heard.push_back("closed"); });
    ads->ShowRewardedVideo("Star_RewardGem");
    Frames(30);
    // Only the reward and the close are listened for, so a single entry proves that no reward was
    // given.
    EXPECT_EQ(heard, (std::vector<std::string>{"closed"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"open rewarded video Star_RewardGem", "close"}));
}

TEST(AdNetworkLuck, TheSameSeedGivesTheSameLuck) {
    auto outcomes = [](std::uint32_t seed) {
        // Each run builds its own engine and network, so nothing but the seed can make two runs
        // differ.
        Engine engine;
        AdSettings s;
        s.loadDelay = 0;
        s.fill = 0.5;
        s.seed = seed;
        InstallSdkStandIns(engine, s, PublisherSettings{});
        auto& ads = *engine.GetModule<AdMediationSdk>();
        std::string seen;
        // Writes the run as a string of '+' for a load that succeeded and '-' for one that failed,
        // so that whole runs compare with one test.
        Connection ok = ads.interstitialEvents.onReady.Add([&] { seen += '+'; });
        Connection bad = ads.interstitialEvents.onLoadFailed.Add([&](const AdError&) { seen += '-'; });
        for (int i = 0; i < 40; ++i) {
            ads.ShowInterstitial();  // spends a loaded one, so the next load rolls again
            ads.LoadInterstitial();
            engine.Frame(1.0 / 60.0);
        }
        return seen;
    };
    std::string a = outcomes(7);
    EXPECT_EQ(a, outcomes(7));
    EXPECT_NE(a, outcomes(8));
    // Both signs must occur, which shows that a fill of 0.5 really mixes successes and failures.
    EXPECT_NE(a.find('+'), std::string::npos);
    EXPECT_NE(a.find('-'), std::string::npos);
}

}  // namespace
}  // namespace hi::test
