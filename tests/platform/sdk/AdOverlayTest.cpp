// The SDK stand-ins' pages as the player meets them: an advertisement over everything with its
// countdown and close button, and the privacy page, both built from UI widgets.

#include <gtest/gtest.h>

#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/OverlayAdPresenter.h"
#include "platform/sdk/PrivacyPageOverlay.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/sdk/SdkStandIns.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITestScene.h"

namespace hi::test {
namespace {

// A game screen with one button, under the stand-ins' pages.
constexpr const char* kGameScreen = R"({"objects": [{
  "name": "Game", "components": [{"type": "Canvas", "sortingOrder": 100}, {"type": "RectTransform"}],
  "children": [{"name": "PlayBtn", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Image"}, {"type": "Button"}]}]}]})";

class StandInPages : public UITestScene {
protected:
    void SetUp() override {
        UITestScene::SetUp();
        AdSettings ads;
        ads.loadDelay = 0;
        ads.videoLength = 3;
        InstallSdkStandIns(engine, ads, PublisherSettings{});
        Build(kGameScreen);
        Find("Game/PlayBtn")->GetComponent<Button>()->onClick().AddListener([this] { ++gameClicks; });
    }
    // Plays s seconds at 60 frames a second. Adding 0.5 before the cast rounds to the nearest
    // frame, so 1.1 s gives 66 frames even if the product falls just under 66.
    void Seconds(double s) {
        for (int i = static_cast<int>(s * 60 + 0.5); i > 0; --i) Frame();
    }
    std::string TextAt(const std::string& path) const {
        GameObject* go = Find(path);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        // A missing object or Text yields a message with its path instead of a null dereference,
        // so a failed comparison shows which lookup went wrong.
        return t ? t->text() : "<no text at " + path + ">";
    }
    int gameClicks = 0;
};

TEST_F(StandInPages, AVideoCountsDownOverTheGameAndClosingItEarlyEarnsNothing) {
    AdMediationSdk& ads = *engine.GetModule<AdMediationSdk>();
    ads.SetPresenter(std::make_unique<OverlayAdPresenter>());
    std::vector<std::string> heard;
    auto& ev = ads.rewardedVideoEvents;
    Connection rewarded = ev.onRewarded.Add([&](const std::string& p) { heard.push_back("rewarded " + p); });
    Connection closed = ev.onClosed.Add([&] { heard.push_back("closed"); });
    // With a load delay of 0 one frame after Init is enough for a video to be available.
    ads.Init();
    Frame();
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());

    // A time scale of 0 stops game time, so the countdown below can only move if it runs on real
    // time.
    engine.SetTimeScale(0);
    ads.ShowRewardedVideo("Extra_Gold");
    const std::string seconds = "AdOverlay/Panel/Screen/Countdown/Seconds";
    EXPECT_EQ(TextAt(seconds), "3") << "the whole length before the first frame";
    EXPECT_EQ(TextAt("AdOverlay/Panel/Screen/Caption"), "Rewarded video \xC2\xB7 Extra_Gold");
    Seconds(0.5);
    EXPECT_EQ(TextAt(seconds), "3") << "2.5 s left";
    // Exactly 2 s are left after 60 frames. A countdown that rounded up the small error of summed
    // frame times would still show 3 here.
    Seconds(0.5);
    EXPECT_EQ(TextAt(seconds), "2") << "2 s left, in real time while the game is paused";
    Seconds(1.1);
    EXPECT_EQ(TextAt(seconds), "1");

    Tap("Game/PlayBtn");
    EXPECT_EQ(gameClicks, 0) << "the overlay takes every press";
    Tap("AdOverlay/Panel/CloseBtn");
    EXPECT_FALSE(ads.IsShowing());
    // Comparing the whole list also proves that no "rewarded Extra_Gold" entry came before or
    // after the close.
    EXPECT_EQ(heard, (std::vector<std::string>{"closed"})) << "closed 0.8 s before its end, without reward";
    EXPECT_EQ(Find("AdOverlay"), nullptr);
    Frame();
    EXPECT_EQ(engine.Find("AdOverlay"), nullptr);
    Tap("Game/PlayBtn");
    EXPECT_EQ(gameClicks, 1) << "the game gets its presses back";
}

TEST_F(StandInPages, AVideoNobodyClosesPlaysToItsEndAndTakesItsOverlayAlong) {
    AdMediationSdk& ads = *engine.GetModule<AdMediationSdk>();
    ads.SetPresenter(std::make_unique<OverlayAdPresenter>());
    int rewards = 0;
    Connection rewarded = ads.rewardedVideoEvents.onRewarded.Add([&](const std::string&) { ++rewards; });
    ads.Init();
    Frame();
    ads.ShowRewardedVideo("Extra_Gold");
    // 174 frames leave 0.1 s, which still rounds up to 1. The next 12 frames pass the 3 s mark, so
    // the video ends without a tap on its close button.
    Seconds(2.9);
    EXPECT_EQ(TextAt("AdOverlay/Panel/Screen/Countdown/Seconds"), "1");
    Seconds(0.2);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(Find("AdOverlay"), nullptr);
}

TEST_F(StandInPages, ThePlayerWhoClosesHalfwaySeesTheWholeVideoCountedDown) {
    // Changing a copy of the installed settings keeps the load delay of 0 and the 3 s length from
    // SetUp; only watchToEnd differs.
    AdSettings quitter = engine.GetModule<AdMediationSdk>()->settings();
    quitter.watchToEnd = false;
    AdMediationSdk& ads = *engine.GetModule<AdMediationSdk>();
    ads.SetSettings(quitter);
    ads.SetPresenter(std::make_unique<OverlayAdPresenter>());
    ads.Init();
    Frame();
    ads.ShowRewardedVideo("Extra_Gold");
    // This player leaves at 1.5 s, but the text counts to the end of the full video: 3 - 1.25 =
    // 1.75 s, shown as 2. Counting to the early exit would leave 0.25 s and show 1. The next 0.5 s
    // reaches 1.75 s, past the exit.
    Seconds(1.25);
    EXPECT_EQ(TextAt("AdOverlay/Panel/Screen/Countdown/Seconds"), "2") << "1.75 s of the 3 s video left";
    Seconds(0.5);
    EXPECT_FALSE(ads.IsShowing()) << "gone at half its length";
}

TEST_F(StandInPages, TheBannerStripsAcrossTheBottomWithoutTakingTheGamesPresses) {
    AdMediationSdk& ads = *engine.GetModule<AdMediationSdk>();
    ads.SetPresenter(std::make_unique<OverlayAdPresenter>());
    // Unlike the videos, the banner is requested here without a call to Init.
    ads.LoadBanner(BannerSize::Standard, BannerPosition::Bottom);
    Frame();
    ASSERT_TRUE(ads.IsBannerShown());
    std::optional<Rect> strip = ui->ScreenRectOf("AdBanner/Strip");
    ASSERT_TRUE(strip.has_value());
    // Screen y grows downwards in the 540 x 960 window, so the bottom edge is at 960.
    EXPECT_NEAR(strip->max.y, 960, 0.5) << "at the bottom of the window";
    EXPECT_NEAR(strip->min.x, 0, 0.5);
    EXPECT_NEAR(strip->max.x, 540, 0.5);
    // PlayBtn fills the whole window, so it also lies under the strip's centre. The click counts
    // only if the banner lets both press and release through.
    Press(strip->center());
    Release(strip->center());
    EXPECT_EQ(gameClicks, 1);
}

// The value 4.0000005f is the next float above 4. A plain ceiling would turn it into 5, so the
// expected 4 demands a small tolerance, while 4.2 must still give 5. Time past the end stays at 0
// and never shows a negative number.
TEST(OverlayCountdown, ShowsTheWholeSecondsLeftRoundedUp) {
    const struct {
        float left;
        const char* shown;
    } cases[] = {{5, "5"},     {4.2f, "5"}, {4.0000005f, "4"}, {3.999f, "4"},
                 {0.01f, "1"}, {0, "0"},    {-0.5f, "0"}};
    for (const auto& c : cases) EXPECT_EQ(OverlayAdPresenter::CountdownText(c.left), c.shown) << c.left;
}

TEST_F(StandInPages, ThePrivacyPageCoversTheGameUntilClosed) {
    PublisherSdk& publisher = *engine.GetModule<PublisherSdk>();
    auto page = std::make_shared<PrivacyPageOverlay>();
    // The lambda holds its own shared_ptr, so the page lives as long as the presenter does, while
    // the test keeps a handle to ask about its state.
    publisher.SetPrivacyPresenter([page] { page->Open(); });
    publisher.ShowPrivacyPage();
    publisher.ShowPrivacyPage();
    Frame();
    EXPECT_TRUE(page->IsOpen());
    EXPECT_EQ(TextAt("PrivacyPage/Panel/Title"), PrivacyPageOverlay::kTitle);
    EXPECT_FALSE(TextAt("PrivacyPage/Panel/Body").empty());
    int pages = 0;
    // Counting every object by name finds a second page, which a lookup by path could miss. Each
    // comparison adds 0 or 1.
    engine.ForEachObject([&](const GameObject& go) { pages += go.name() == "PrivacyPage"; });
    EXPECT_EQ(pages, 1) << "opening it again keeps the one page";

    Tap("Game/PlayBtn");
    EXPECT_EQ(gameClicks, 0);
    Tap("PrivacyPage/Panel/CloseBtn");
    EXPECT_FALSE(page->IsOpen());
    EXPECT_EQ(Find("PrivacyPage"), nullptr);
    Tap("Game/PlayBtn");
    EXPECT_EQ(gameClicks, 1);

    // Closing must leave the page object reusable: the same instance opens again, and reports it
    // without waiting for a frame.
    publisher.ShowPrivacyPage();
    EXPECT_TRUE(page->IsOpen()) << "it opens again after a close";
}

}  // namespace
}  // namespace hi::test
