// The first-run guide, the comfort settings and the ad countdown as a player meets them: the
// real program, headless, with scenario clicks and touches and a real data folder kept across
// runs.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include "config/ScenePaths.h"
#include "platform/prefs/PrefsStore.h"
#include "support/RunHarvester.h"
#include "support/Scenario.h"
#include "ui/hud/AdCountdown.h"

namespace hi::test {
namespace {

// The autopilot without the gem economy: it harvests, sells and upgrades, and opens no shop.
const std::vector<std::string> kBotOnTheHarvestLoop = {"--bot", "--remote", "GemAndTrolley=0"};

bool HasHint(const std::string& line, const std::string& hint) {
    const std::string hints = "," + JsonString(line, "hints") + ",";
    return hints.find("," + hint + ",") != std::string::npos;
}

TEST(FirstRunGuide, TheDriveHintShowsOnAFreshSaveUntilTheFirstDriveAndNeverAgain) {
    TempDir data;
    const std::string drive =
        State(1) + At(2, "\"do\":\"drag\",\"x\":0,\"y\":1") + State(3) + At(3.5, "\"do\":\"release\"");
    RunResult first = PlayScenario(data, drive);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    auto lines = StateLines(first.out);
    ASSERT_EQ(lines.size(), 2u) << first.out;
    EXPECT_TRUE(HasHint(lines[0], "drive")) << lines[0];
    EXPECT_FALSE(HasHint(lines[1], "drive")) << "gone after the first drive: " << lines[1];

    RunResult second = PlayScenario(data, State(1) + State(4));
    ASSERT_EQ(second.exitCode, 0) << second.err;
    for (const std::string& l : StateLines(second.out))
        EXPECT_FALSE(HasHint(l, "drive")) << "after a restart: " << l;
}

TEST(FirstRunGuide, TheSellPointerShowsOnFullLoadsUntilTwoSalesAndSurvivesARestart) {
    // The autopilot fills its first load by about 30 s and sells it; on its way it may also
    // sell a part load, which counts as a sale as well.
    std::string script;
    for (int t = 20; t <= 80; t += 2) script += State(t);
    TempDir data;
    RunResult first = PlayScenario(data, script, kBotOnTheHarvestLoop);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    int firstFull = 0, sellShown = 0;
    bool unloaded = false;
    double lastLoad = 0;
    for (const std::string& l : StateLines(first.out)) {
        const bool full = JsonNumber(l, "load") >= JsonNumber(l, "capacity");
        EXPECT_EQ(l.find("\"hud_load_max\":true") != std::string::npos, full)
            << "MAX exactly when full: " << l;
        if (full && !unloaded) {
            ++firstFull;
            EXPECT_TRUE(HasHint(l, "sell")) << "the first full load is led to the sell building: " << l;
        }
        // A sale empties the load; the car may have picked up a drop again by the next line.
        if (firstFull > 0 && JsonNumber(l, "load") < lastLoad) unloaded = true;
        lastLoad = JsonNumber(l, "load");
        if (!full && HasHint(l, "sell")) ++sellShown;
    }
    EXPECT_GT(firstFull, 0) << first.out;
    EXPECT_EQ(sellShown, 0) << "only while the load is full";

    // The same save, two more runs: by then the player has sold at least twice, and from then
    // on a full load has no pointer.
    RunResult second = PlayScenario(data, State(60), kBotOnTheHarvestLoop);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    script.clear();
    for (int t = 36; t <= 80; t += 2) script += State(t);
    RunResult third = PlayScenario(data, script, kBotOnTheHarvestLoop);
    ASSERT_EQ(third.exitCode, 0) << third.err;
    int full = 0;
    for (const std::string& l : StateLines(third.out)) {
        if (JsonNumber(l, "load") < JsonNumber(l, "capacity")) continue;
        ++full;
        EXPECT_FALSE(HasHint(l, "sell")) << "after two sales, even across restarts: " << l;
    }
    EXPECT_GT(full, 0) << third.out;
}

// The state lines of a run that show a full load before the run's first sale. A sale (of a
// full load or a part of one) empties the load and pays gold: the load falls, or the gold rises.
std::vector<std::string> FullBeforeTheFirstSale(const RunResult& r) {
    std::vector<std::string> full;
    double load = 0, gold = -1;
    for (const std::string& l : StateLines(r.out)) {
        if (JsonNumber(l, "load") < load || (gold >= 0 && JsonNumber(l, "gold") > gold)) break;
        load = JsonNumber(l, "load");
        if (gold < 0) gold = JsonNumber(l, "gold");
        if (load >= JsonNumber(l, "capacity")) full.push_back(l);
    }
    return full;
}

// The sales the guide counts are saved as they happen: a restart after two sales leads no full
// load to the sell building any more, while one sale saved still does.
TEST(FirstRunGuide, TheSaleCountSurvivesARestart) {
    TempDir data;
    RunResult first = PlayScenario(data, State(80), kBotOnTheHarvestLoop);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    {
        auto store = PrefsStore::OpenDir(data.path(), nullptr);
        ASSERT_TRUE(store);
        EXPECT_GE(store->GetInt("Guide_Sales", 0), 2) << "the autopilot sold at least twice in 80 s";
    }
    std::string script;
    for (double t = 1; t <= 60; t += 0.5) script += State(t);
    for (int sales : {-1, 1}) {  // as saved, then one sale only
        SCOPED_TRACE(sales < 0 ? "as saved" : "one sale saved");
        TempDir again;
        std::filesystem::copy_file(data.path() / PrefsStore::kFileName, again.path() / PrefsStore::kFileName);
        if (sales > 0) {
            auto store = PrefsStore::OpenDir(again.path(), nullptr);
            ASSERT_TRUE(store);
            store->SetInt("Guide_Sales", sales);
        }
        RunResult r = PlayScenario(again, script, kBotOnTheHarvestLoop);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::vector<std::string> full = FullBeforeTheFirstSale(r);
        ASSERT_FALSE(full.empty()) << "the run fills a load before its first sale: " << r.out;
        for (const std::string& l : full) EXPECT_EQ(HasHint(l, "sell"), sales > 0) << l;
    }
}

TEST(FirstRunGuide, TheUpgradePointerShowsAfterTheFirstSaleUntilAnUpgradeIsBought) {
    // A player who has sold once and has the gold for an upgrade, but bought none yet.
    TempDir data;
    {
        auto store = PrefsStore::OpenDir(data.path(), nullptr);
        ASSERT_TRUE(store);
        store->SetInt("Guide_DriveDone", 1);
        store->SetInt("Guide_Sales", 1);
        store->SetInt("IsNewUser", 1);
        store->SetFloat("Data_gold", 500);
    }
    RunResult idle = PlayScenario(data, State(1) + State(2));
    ASSERT_EQ(idle.exitCode, 0) << idle.err;
    for (const std::string& l : StateLines(idle.out))
        EXPECT_TRUE(HasHint(l, "upgrade")) << "pointed at the upgrade building: " << l;

    // The autopilot drives to the upgrade building and buys there.
    std::string script;
    for (double t = 0.25; t <= 10; t += 0.25) script += State(t);
    RunResult r = PlayScenario(data, script, kBotOnTheHarvestLoop);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    bool bought = false;
    for (const std::string& l : StateLines(r.out)) {
        if (JsonNumber(l, "gold_spent") > 0) bought = true;
        if (bought) {
            EXPECT_FALSE(HasHint(l, "upgrade")) << "gone once an upgrade is bought: " << l;
        }
    }
    EXPECT_TRUE(bought) << r.out;

    RunResult again = PlayScenario(data, State(1) + State(3));
    ASSERT_EQ(again.exitCode, 0) << again.err;
    for (const std::string& l : StateLines(again.out))
        EXPECT_FALSE(HasHint(l, "upgrade")) << "after a restart: " << l;
}

TEST(ComfortSettings, EachSwitchIsOffAtFirstAndSurvivesARestart) {
    const char* settings[][2] = {{"FloatingJoystick", "floating_joystick"},
                                 {"LeftHanded", "left_handed"},
                                 {"LargerText", "larger_text"},
                                 {"ReducedMotion", "reduced_motion"},
                                 {"BatterySaver", "battery_saver"},
                                 {"DropShapes", "drop_shapes"},
                                 {"FullDetail", "full_detail"}};
    TempDir data;
    std::string script = Click(1, paths::hud::SettingBtn) + State(1.5);
    double at = 2;
    for (const auto& s : settings) {
        script += Click(at, std::string(paths::settings::Panel) + "/" + s[0] + "Btn") + State(at + 0.3);
        at += 0.5;
    }
    RunResult first = PlayScenario(data, script);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    auto lines = StateLines(first.out);
    ASSERT_EQ(lines.size(), std::size(settings) + 1) << first.out;
    EXPECT_EQ(JsonString(lines[0], "comfort"), "") << "all off on a fresh save";
    std::string expected;
    for (std::size_t i = 0; i < std::size(settings); ++i) {
        expected += (expected.empty() ? "" : ",") + std::string(settings[i][1]);
        EXPECT_EQ(JsonString(lines[i + 1], "comfort"), expected) << lines[i + 1];
    }
    // Next run: all still on; each "On" picture answers a click, and a click turns it off.
    script = Click(1, paths::hud::SettingBtn);
    at = 1.5;
    for (const auto& s : settings) {
        script += Click(at, std::string(paths::settings::Panel) + "/" + s[0] + "Btn/On");
        at += 0.5;
    }
    RunResult second = PlayScenario(data, State(0.5) + script + State(at));
    ASSERT_EQ(second.exitCode, 0) << second.err;
    lines = StateLines(second.out);
    ASSERT_EQ(lines.size(), 2u) << second.out;
    EXPECT_EQ(JsonString(lines[0], "comfort"), expected) << "saved";
    EXPECT_EQ(JsonString(lines[1], "comfort"), "") << lines[1];
    EXPECT_EQ(second.err.find("no active UI element"), std::string::npos) << second.err;
}

// The HUD's laid-out rectangles from the state line's "hud_layout" ("Name=x0,y0,x1,y1;...").
std::map<std::string, std::array<double, 4>> HudLayout(const std::string& line) {
    std::map<std::string, std::array<double, 4>> out;
    std::stringstream items(JsonString(line, "hud_layout"));
    for (std::string item; std::getline(items, item, ';');) {
        const auto eq = item.find('=');
        std::array<double, 4> r{};
        if (eq == std::string::npos ||
            std::sscanf(item.c_str() + eq + 1, "%lf,%lf,%lf,%lf", &r[0], &r[1], &r[2], &r[3]) != 4)
            continue;
        out[item.substr(0, eq)] = r;
    }
    return out;
}

TEST(ComfortSettings, LeftHandedLargerTextAndBatterySaverDoWhatTheySay) {
    // Each switch pressed in the settings window of a 540 x 960 screen; the layout and frame
    // cap before and after. Only its own effect may show.
    enum class Effect { Mirror, Larger, Saver };
    const std::pair<const char*, Effect> settings[] = {
        {"LeftHanded", Effect::Mirror}, {"LargerText", Effect::Larger}, {"BatterySaver", Effect::Saver}};
    for (const auto& [button, effect] : settings) {
        SCOPED_TRACE(button);
        TempDir data;
        RunResult r =
            PlayScenario(data, State(1) + Click(1.2, paths::hud::SettingBtn) +
                                   Click(1.6, std::string(paths::settings::Panel) + "/" + button + "Btn") +
                                   Click(2.0, paths::settings::CloseBtn) + State(2.5));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto lines = StateLines(r.out);
        ASSERT_EQ(lines.size(), 2u) << r.out;
        auto before = HudLayout(lines[0]), after = HudLayout(lines[1]);
        for (const char* name :
             {"GoldPill", "SellBoosterBtn", "ExtraGoldBtn", "LevelSlider", "CapacityBar"}) {
            ASSERT_EQ(before.count(name), 1u) << name << ": " << lines[0];
            ASSERT_EQ(after.count(name), 1u) << name << ": " << lines[1];
        }
        const double half = 270;
        // Left-handed: the offers change sides, the purse stays.
        const bool mirrored = after["SellBoosterBtn"][0] > half && after["ExtraGoldBtn"][2] < half;
        EXPECT_LT(before["SellBoosterBtn"][2], half);
        EXPECT_GT(before["ExtraGoldBtn"][0], half);
        EXPECT_EQ(mirrored, effect == Effect::Mirror) << lines[1];
        if (effect == Effect::Mirror) {
            EXPECT_NEAR(after["SellBoosterBtn"][2], 540 - before["SellBoosterBtn"][0], 1)
                << "the same margin";
            EXPECT_EQ(after["GoldPill"], before["GoldPill"]);
        }
        // Larger text: every HUD element 1.25 times its size, its margin from its corner with it.
        const double grown =
            (after["GoldPill"][2] - after["GoldPill"][0]) / (before["GoldPill"][2] - before["GoldPill"][0]);
        EXPECT_NEAR(grown, effect == Effect::Larger ? 1.25 : 1.0, 0.02) << lines[1];
        if (effect == Effect::Larger) {
            EXPECT_NEAR(after["GoldPill"][0], before["GoldPill"][0] * 1.25, 1) << "the margin grows too";
            EXPECT_NEAR(after["SellBoosterBtn"][3] - after["SellBoosterBtn"][1],
                        1.25 * (before["SellBoosterBtn"][3] - before["SellBoosterBtn"][1]), 1);
        }
        // Battery saver: 30 frames a second at most.
        EXPECT_EQ(JsonNumber(lines[0], "frame_cap"), 60);
        EXPECT_EQ(JsonNumber(lines[1], "frame_cap"), effect == Effect::Saver ? 30 : 60) << lines[1];
        if (effect == Effect::Saver) {
            EXPECT_EQ(before, after) << "the saver leaves the layout alone";
        }
    }
}

TEST(ComfortSettings, TheFloatingJoystickDrivesFromAPressAnywhereInTheLowerTwoThirds) {
    // A press high above the fixed joystick's area (which ends 42 % up the screen), then a
    // push of one base radius forward.
    struct Case {
        double x, y;
        bool floating;
        bool drives;
    } cases[] = {{0.2, 0.45, false, false},
                 {0.2, 0.45, true, true},
                 {0.85, 0.9, true, true},
                 {0.5, 0.2, true, false}};  // the top third stays the field's
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + (c.floating ? " floating" : " fixed"));
        TempDir data;
        if (c.floating) {
            RunResult on = PlayScenario(
                data, Click(1, paths::hud::SettingBtn) + Click(1.5, paths::settings::FloatingJoystickBtn));
            ASSERT_EQ(on.exitCode, 0) << on.err;
        }
        const std::string touch =
            "\"do\":\"touch\",\"x\":" + std::to_string(c.x) + ",\"y\":" + std::to_string(c.y);
        RunResult r =
            PlayScenario(data, State(1) + At(2, touch) + At(2.2, "\"do\":\"drag\",\"x\":0,\"y\":1") +
                                   State(4) + At(4.5, "\"do\":\"release\""));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto lines = StateLines(r.out);
        ASSERT_EQ(lines.size(), 2u) << r.out;
        const std::string before = lines[0].substr(lines[0].find("\"car\""), 30);
        const std::string after = lines[1].substr(lines[1].find("\"car\""), 30);
        EXPECT_EQ(before != after, c.drives) << before << " -> " << after;
    }
}

TEST(AdCountdown, TheCountdownEndsWhenTheInterstitialOpens) {
    // A finger rests on the joystick's middle the whole time: the player is there, so the
    // schedule's playing interval runs (an idle player gets the shorter idle one).
    std::string script = At(0.5, "\"do\":\"drag\",\"x\":0,\"y\":0");
    for (double t = 1; t <= 100; t += 0.25) script += State(t);
    TempDir data;
    RunResult r = PlayScenario(data, script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    double predicted = -1, opened = -1;
    for (const std::string& l : StateLines(r.out)) {
        const double now = JsonNumber(l, "seconds");
        if (l.find("\"ad_showing\":true") != std::string::npos) {
            opened = now;
            break;
        }
        const std::string ad = JsonString(l, "hud_ad");
        int m = 0, s = 0;
        if (std::sscanf(ad.c_str(), "Ad in %d:%d", &m, &s) == 2) predicted = now + m * 60 + s;
    }
    ASSERT_GT(opened, 0) << "an interstitial opened within 100 s";
    ASSERT_GT(predicted, 0) << "the countdown was on screen before it";
    // Whole seconds rounded up, read every quarter second: the last reading is at most a
    // second early and never late.
    EXPECT_LE(opened, predicted + 0.3) << "opened at " << opened;
    EXPECT_GE(opened, predicted - 1.3) << "opened at " << opened;
}

TEST(AdCountdown, AwayFromTheScreenThePillSaysSoonInsteadOfALongCountdown) {
    // Nobody touches anything: the idle rule brings the interstitial after about 20 s, long
    // before the playing interval's 90 s, so the pill must not count down from 1:30.
    std::string script;
    for (double t = 1; t <= 40; t += 0.25) script += State(t);
    TempDir data;
    RunResult r = PlayScenario(data, script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    double opened = -1;
    int soon = 0;
    for (const std::string& l : StateLines(r.out)) {
        if (l.find("\"ad_showing\":true") != std::string::npos) {
            opened = JsonNumber(l, "seconds");
            break;
        }
        const std::string ad = JsonString(l, "hud_ad");
        EXPECT_EQ(ad.rfind("Ad in", 0), std::string::npos)
            << "at " << JsonNumber(l, "seconds") << " s: " << ad;
        if (ad == "Ad soon") ++soon;
    }
    ASSERT_GT(opened, 0) << "an interstitial opened within 40 s";
    EXPECT_LT(opened, 25);
    EXPECT_GT(soon, 0) << "the pill said the ad comes soon";
}

TEST(AdCountdown, TheCaptionRoundsUpToWholeSeconds) {
    // A physics step's float rounding (60.0004 s) stays the whole second it is.
    struct Case {
        float seconds;
        const char* caption;
    } table[] = {{0, "Ad in 0:00"},        {0.01f, "Ad in 0:01"},  {1, "Ad in 0:01"},
                 {1.02f, "Ad in 0:02"},    {59.5f, "Ad in 1:00"},  {60, "Ad in 1:00"},
                 {60.0004f, "Ad in 1:00"}, {60.02f, "Ad in 1:01"}, {89.99f, "Ad in 1:30"},
                 {-3, "Ad in 0:00"}};
    for (const Case& c : table) EXPECT_EQ(AdCountdown::Caption(c.seconds), c.caption) << c.seconds;
}

}  // namespace
}  // namespace hi::test
