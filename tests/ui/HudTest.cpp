// The HUD and its windows as a player meets them: the real program, headless, with scenario
// clicks on the buttons and the state line reading what the HUD shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "config/ScenePaths.h"
#include "platform/prefs/PrefsStore.h"
#include "support/RunHarvester.h"
#include "support/Scenario.h"

namespace hi::test {
namespace {

// Plays timed scripts against the harvester program and checks its state lines, its exit code and,
// in places, its error output, for instance where a click must find nothing. A State call in a
// script gives one line of the result, in script order, so the line count is asserted before a
// line is indexed. Tests of what a save keeps run the program again on the same TempDir; loops
// over independent cases make a new one in each pass.
std::string TestIsland(const char* name) {
    return std::string(HI_TEST_DATA_DIR) + "/" + name;
}

// Drives up the strip of 20 plants until the second star (16 cut) and stops before the third
// (19 cut); with the gem economy on, the star reward panel opens for two stars.
const std::string kToTwoStars =
    "{\"at\":3,\"do\":\"drag\",\"x\":0,\"y\":1}\n{\"at\":9.9,\"do\":\"release\"}\n";
const std::vector<std::string> kStripWithGems = {"--assets", TestIsland("HarvestStrip"), "--remote",
                                                 "GemAndTrolley=1"};

// The bot's play is not scripted, so the counters are compared with the gold, load and capacity of
// the same state line and not with fixed numbers.
TEST(Hud, CountersFollowTheSalesAndTheLoad) {
    TempDir data;
    RunResult r = RunHarvester({"--headless", "--bot", "--data-dir", data.str(), "--sdk", "ready-delay=0",
                                "--seconds", "100", "--state-json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string s = r.LastState();
    const double gold = JsonNumber(s, "gold");
    // The autopilot spends what it earns on upgrades.
    EXPECT_GT(gold + JsonNumber(s, "gold_spent"), 100) << "the autopilot sold a load: " << s;
    // The HUD shows whole gold: 153.7 would have to read "153".
    EXPECT_EQ(JsonString(s, "hud_gold"), std::to_string(static_cast<long long>(std::floor(gold)))) << s;
    EXPECT_EQ(JsonString(s, "hud_load"), std::to_string(static_cast<int>(JsonNumber(s, "load"))) + "/" +
                                             std::to_string(static_cast<int>(JsonNumber(s, "capacity"))))
        << s;
}

TEST(Hud, StarsShowTheNextIslandNoticeAndOpenTheRewardOnlyWithTheGemEconomy) {
    std::string script = "{\"at\":3,\"do\":\"drag\",\"x\":0,\"y\":1}\n" + State(8.2) + State(8.8) +
                         State(10.4) + State(12.5) + "{\"at\":13,\"do\":\"release\"}\n";
    for (bool gems : {false, true}) {
        TempDir data;
        std::vector<std::string> extra = {"--assets", TestIsland("HarvestStrip"), "--remote",
                                          "GemAndTrolley=0"};
        if (gems) extra = kStripWithGems;
        RunResult r = PlayScenario(data, script, extra);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto lines = StateLines(r.out);
        ASSERT_EQ(lines.size(), 4u) << r.out;
        EXPECT_EQ(JsonNumber(lines[0], "stars"), 0) << lines[0];
        EXPECT_EQ(JsonString(lines[0], "hud_notices"), "");
        EXPECT_EQ(JsonNumber(lines[1], "stars"), 1) << lines[1];
        EXPECT_EQ(JsonString(lines[1], "hud_notices"), "NextLevelUnlocked") << lines[1];
        EXPECT_EQ(JsonNumber(lines[2], "stars"), 2) << lines[2];
        EXPECT_EQ(JsonString(lines[2], "hud_notices"), "") << "the notice lasts 1.5 s: " << lines[2];
        EXPECT_EQ(JsonNumber(lines[2], "star_reward"), gems ? 2 : 0) << lines[2];
        EXPECT_EQ(JsonNumber(lines[3], "stars"), 3) << lines[3];
        // The third star came while the two-star panel waited for its answer: that panel stays
        // (its reward is still owed) and the three-star one follows it.
        EXPECT_EQ(JsonNumber(lines[3], "star_reward"), gems ? 2 : 0) << lines[3];
        EXPECT_EQ(JsonString(lines[3], "windows"), gems ? "StarReward" : "") << lines[3];
        EXPECT_EQ(Count(r.err, "star === "), 3u);
    }
}

TEST(Hud, TheStarRewardPanelPaysOnceWhicheverWayItEnds) {
    // Island 1 pays 500 gold for two stars, three times that with the video. The video plays
    // 5 s of real time with the game paused.
    struct Case {
        const char* name;
        std::string clicks;
        double gold;
    } cases[] = {
        {"no thanks", Click(11, paths::starReward::NoThanksBtn), 600},
        {"video", Click(11, paths::starReward::RVBtn), 1600},
        {"countdown", "", 600},
    };
    for (const Case& c : cases) {
        TempDir data;
        // The panel opens at about 9.8 s and its countdown ends 10 s of game time later.
        RunResult r = PlayScenario(data,
                                   kToTwoStars + State(10.5) + c.clicks + State(19) + State(21) +
                                       Click(21.5, paths::starReward::NoThanksBtn) + State(22.5),
                                   kStripWithGems);
        ASSERT_EQ(r.exitCode, 0) << c.name << ": " << r.err;
        auto lines = StateLines(r.out);
        ASSERT_EQ(lines.size(), 4u) << c.name << ": " << r.out;
        EXPECT_EQ(JsonNumber(lines[0], "star_reward"), 2) << c.name << ": " << lines[0];
        EXPECT_EQ(JsonNumber(lines[0], "gold"), 100) << c.name;
        const bool countdown = c.clicks.empty();
        EXPECT_EQ(JsonNumber(lines[1], "star_reward"), countdown ? 2 : 0) << c.name << ": " << lines[1];
        EXPECT_EQ(JsonNumber(lines[2], "star_reward"), 0) << c.name << ": " << lines[2];
        EXPECT_EQ(JsonNumber(lines[2], "gold"), c.gold) << c.name << ": " << lines[2];
        EXPECT_EQ(JsonNumber(lines[3], "gold"), c.gold) << c.name << ": paid once, " << lines[3];
        // The counter counts up as the reward's coins land, which takes a second or so.
        EXPECT_EQ(JsonString(lines[3], "hud_gold"), std::to_string(static_cast<int>(c.gold))) << c.name;
        EXPECT_NE(
            r.err.find("no active UI element at \"" + std::string(paths::starReward::NoThanksBtn) + "\""),
            std::string::npos)
            << c.name << ": the closed panel cannot be pressed again";
    }
}

TEST(Hud, TheStarPanelsVideoButtonShowsWhatTheVideoPays) {
    // Two stars pay 500 gold, three stars 5 gems; the video pays three times either. The
    // three-star panel opens once the two-star one that opened on the way is answered.
    struct Case {
        const char* name;
        std::string drive;
        double openAt;
        int star;
        const char* caption;
        const char* paid;  // the state field that grows by the caption's amount
        double amount;
    } cases[] = {
        {"two stars", kToTwoStars, 10.5, 2, "1500 gold", "gold", 1500},
        {"three stars",
         "{\"at\":3,\"do\":\"drag\",\"x\":0,\"y\":1}\n{\"at\":13,\"do\":\"release\"}\n" +
             Click(13.3, paths::starReward::NoThanksBtn),
         14.5, 3, "15 gems", "gems", 15},
    };
    for (const Case& c : cases) {
        TempDir data;
        RunResult r = PlayScenario(
            data,
            c.drive + State(c.openAt) + Click(c.openAt + 0.3, paths::starReward::RVBtn) + State(c.openAt + 7),
            kStripWithGems);
        ASSERT_EQ(r.exitCode, 0) << c.name << ": " << r.err;
        auto lines = StateLines(r.out);
        ASSERT_EQ(lines.size(), 2u) << c.name << ": " << r.out;
        EXPECT_EQ(JsonNumber(lines[0], "star_reward"), c.star) << c.name << ": " << lines[0];
        EXPECT_EQ(JsonString(lines[0], "star_reward_video"), c.caption) << c.name << ": " << lines[0];
        EXPECT_EQ(JsonNumber(lines[1], "star_reward"), 0) << c.name << ": " << lines[1];
        EXPECT_EQ(JsonNumber(lines[1], c.paid) - JsonNumber(lines[0], c.paid), c.amount)
            << c.name << ": the video paid what its button said: " << lines[0] << " then " << lines[1];
    }
}

TEST(Hud, MaxShowsOnlyWhileTheCapacityBindsAndTheSellOfferSaysWhatItPays) {
    // The autopilot takes the no-limit booster when it is offered (after 180 s of play) and
    // goes on filling the car past its capacity while it runs.
    std::string script;
    for (int t = 170; t <= 320; t += 2) script += State(t);
    TempDir data;
    RunResult r = PlayScenario(data, script, {"--bot", "--remote", "GemAndTrolley=0"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    int over = 0, max = 0;
    for (const std::string& l : StateLines(r.out)) {
        const double load = JsonNumber(l, "load"), capacity = JsonNumber(l, "capacity");
        const std::string running = "," + JsonString(l, "boosters_running") + ",";
        const bool noLimit = running.find(",1,") != std::string::npos;
        const bool binds = load == capacity && !noLimit;
        EXPECT_EQ(l.find("\"hud_load_max\":true") != std::string::npos, binds) << l;
        // Past the capacity the load reads plainly, whatever the booster.
        EXPECT_EQ(JsonString(l, "hud_load"),
                  std::to_string(static_cast<int>(load)) + "/" + std::to_string(static_cast<int>(capacity)))
            << l;
        if (load > capacity) ++over;
        if (binds) ++max;
        EXPECT_EQ(JsonString(l, "hud_sell_offer"), "+20 %") << "a sale pays 1.2 times while it runs: " << l;
    }
    EXPECT_GT(over, 0) << "the car went past its capacity with the booster: " << r.out;
    EXPECT_GT(max, 0) << "and was full without it: " << r.out;
}

TEST(Hud, ABoosterBoughtThroughItsButtonRunsAndCountsDown) {
    // Infinite damage is first offered after 90 s of play time (at about 120 s of this run,
    // interstitials included); its video plays 5 s, then it runs 60 s.
    TempDir data;
    RunResult r = PlayScenario(data, State(119) + State(127) + Click(127.5, paths::hud::InfiniteDamageBtn) +
                                         State(135) + State(140));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = StateLines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_EQ(JsonString(lines[0], "hud_offers"), "") << lines[0];
    EXPECT_EQ(JsonString(lines[1], "hud_offers"), "InfiniteDamageBtn") << lines[1];
    EXPECT_EQ(JsonString(lines[2], "boosters_running"), "3") << lines[2];
    EXPECT_EQ(JsonString(lines[2], "hud_offers"), "") << lines[2];
    const std::string t1 = JsonString(lines[2], "hud_timers"), t2 = JsonString(lines[3], "hud_timers");
    ASSERT_EQ(t1.rfind("InfiniteDamageTime=0:", 0), 0u) << t1;
    ASSERT_EQ(t2.rfind("InfiniteDamageTime=0:", 0), 0u) << t2;
    const int s1 = std::stoi(t1.substr(t1.find(':') + 1)), s2 = std::stoi(t2.substr(t2.find(':') + 1));
    EXPECT_NEAR(s1 - s2, 5, 1) << t1 << " then " << t2;
    EXPECT_NE(r.err.find("OnInfiniteDamageBtnClick == True"), std::string::npos);
}

TEST(Hud, EveryRunningBoosterKeepsItsTimerOnScreenWhileOthersStartAndEnd) {
    // The autopilot takes every offer; with enough play time stored, the sell booster (after
    // the second sale, 300 s) runs while the capacity and damage boosters and the extra gold
    // come and go. A timer shows exactly while its booster runs.
    TempDir data;
    {
        auto store = PrefsStore::OpenDir(data.path(), nullptr);
        ASSERT_TRUE(store);
        store->SetInt("IsNewUser", 1);
        store->SetInt("TotalGameTimeData", 300);
    }
    std::string script;
    for (int t = 10; t <= 200; t += 2) script += State(t);
    RunResult r = PlayScenario(data, script, {"--bot", "--remote", "GemAndTrolley=0"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::pair<const char*, const char*> timed[] = {
        {"0", "SellBoosterTime="}, {"1", "InfiniteCapacityTime="}, {"3", "InfiniteDamageTime="}};
    int sellWithOthers = 0;
    for (const std::string& l : StateLines(r.out)) {
        const std::string running = "," + JsonString(l, "boosters_running") + ",";
        const std::string timers = JsonString(l, "hud_timers");
        for (const auto& [kind, timer] : timed)
            EXPECT_EQ(running.find("," + std::string(kind) + ",") != std::string::npos,
                      timers.find(timer) != std::string::npos)
                << timer << " at " << JsonNumber(l, "seconds") << " s, running " << running << ", timers "
                << timers;
        if (running.find(",0,") != std::string::npos && running.size() > 3) ++sellWithOthers;
    }
    EXPECT_GT(sellWithOthers, 0) << "the sell booster ran beside another one";
}

TEST(Hud, WelcomeBackOpensOnANewDayOnlyAndPaysItsGift) {
    TempDir data;
    const std::string script = State(3.5) + Click(4, paths::welcomeBack::NoBtn) + State(5);
    struct Day {
        const char* today;
        bool offered;
    } days[] = {{"2026-03-01", false}, {"2026-03-02", true}, {"2026-03-02", false}};
    double gold = 100;
    for (const Day& d : days) {
        RunResult r = PlayScenario(data, script, {"--today", d.today});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto lines = StateLines(r.out);
        ASSERT_EQ(lines.size(), 2u) << r.out;
        EXPECT_EQ(JsonString(lines[0], "windows"), d.offered ? "WelcomeBackWindow" : "")
            << d.today << lines[0];
        // No island has a star yet, so the gift is 1000 grown by 10 %.
        if (d.offered) gold += 1100;
        EXPECT_EQ(JsonNumber(lines[1], "gold"), gold) << d.today << ": " << lines[1];
        EXPECT_EQ(JsonString(lines[1], "windows"), "") << d.today;
    }
}

TEST(Hud, TheGoldCounterCountsUpAsTheRewardsCoinsLand) {
    // The welcome-back gift pays at once and sends its coins flying to the counter: the
    // counter climbs with them, never ahead of the gold, and ends on it.
    TempDir data;
    RunResult first = PlayScenario(data, State(1), {"--today", "2026-03-01"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::string script = Click(4, paths::welcomeBack::NoBtn);
    for (double t = 3.9; t < 6.5; t += 1.0 / 30) script += State(t);
    RunResult r = PlayScenario(data, InTimeOrder(script), {"--today", "2026-03-02"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = StateLines(r.out);
    ASSERT_FALSE(lines.empty());
    const double before = std::stod(JsonString(lines.front(), "hud_gold"));
    const double after = JsonNumber(lines.back(), "gold");
    ASSERT_GT(after, before + 1000) << "the gift was paid";
    double last = before;
    std::set<double> between;
    for (const std::string& l : lines) {
        const double shown = std::stod(JsonString(l, "hud_gold"));
        EXPECT_GE(shown, last) << "counts up: " << JsonNumber(l, "seconds");
        EXPECT_LE(shown, std::floor(JsonNumber(l, "gold"))) << "never ahead of the gold";
        if (shown > before && shown < after) between.insert(shown);
        last = shown;
    }
    EXPECT_GE(between.size(), 5u) << "climbs coin by coin";
    EXPECT_EQ(last, std::floor(after)) << "ends on the gold";
}

TEST(Hud, TheVibrationSwitchSurvivesARestart) {
    TempDir data;
    const std::string on = paths::settings::VibratorOn;
    RunResult first = PlayScenario(data, Click(1, paths::hud::SettingBtn) + State(1.5) +
                                             Click(2.5, paths::settings::VibratorBtn) + State(3));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    auto lines = StateLines(first.out);
    ASSERT_EQ(lines.size(), 2u) << first.out;
    EXPECT_EQ(JsonString(lines[0], "windows"), "SettingWindow");
    EXPECT_NE(lines[0].find("\"vibration\":true"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"vibration\":false"), std::string::npos) << lines[1];

    RunResult second = PlayScenario(data, Click(1, paths::hud::SettingBtn) + Click(2, on) + State(2.5) +
                                              Click(3, paths::settings::CloseBtn) + State(3.5));
    ASSERT_EQ(second.exitCode, 0) << second.err;
    lines = StateLines(second.out);
    ASSERT_EQ(lines.size(), 2u) << second.out;
    EXPECT_NE(lines[0].find("\"vibration\":false"), std::string::npos) << "saved: " << lines[0];
    EXPECT_NE(second.err.find("no active UI element at \"" + on + "\""), std::string::npos)
        << "the switch shows off after the restart";
    EXPECT_EQ(JsonString(lines[1], "windows"), "") << "the close button closes it";
}

TEST(Hud, TheSoundAndMusicSwitchesSurviveARestartEachOnItsOwn) {
    struct Case {
        const char* button;
        const char* field;
        const char* other;  // the switch that must stay on
    } cases[] = {{"SoundBtn", "sound_on", "music_on"}, {"MusicBtn", "music_on", "sound_on"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        TempDir data;
        const std::string btn = std::string(paths::settings::Panel) + "/" + c.button;
        RunResult first =
            PlayScenario(data, Click(1, paths::hud::SettingBtn) + State(1.5) + Click(2.5, btn) + State(3));
        ASSERT_EQ(first.exitCode, 0) << first.err;
        auto lines = StateLines(first.out);
        ASSERT_EQ(lines.size(), 2u) << first.out;
        EXPECT_NE(lines[0].find(std::string("\"") + c.field + "\":true"), std::string::npos) << lines[0];
        EXPECT_NE(lines[1].find(std::string("\"") + c.field + "\":false"), std::string::npos) << lines[1];
        EXPECT_NE(lines[1].find(std::string("\"") + c.other + "\":true"), std::string::npos) << lines[1];

        RunResult second =
            PlayScenario(data, Click(1, paths::hud::SettingBtn) + Click(2, btn + "/On") + State(2.5));
        ASSERT_EQ(second.exitCode, 0) << second.err;
        lines = StateLines(second.out);
        ASSERT_EQ(lines.size(), 1u) << second.out;
        EXPECT_NE(lines[0].find(std::string("\"") + c.field + "\":false"), std::string::npos)
            << "saved: " << lines[0];
        EXPECT_NE(second.err.find("no active UI element at \"" + btn + "/On\""), std::string::npos)
            << "the switch shows off after the restart";
    }
}

TEST(Hud, KeyF1OpensTheDownloadWindowAndItsButtonClosesItWhileADrives) {
    TempDir data;
    RunResult r = PlayScenario(data, "{\"at\":1,\"do\":\"key\",\"key\":\"F1\"}\n" + State(1.5) +
                                         Click(2, paths::download::OkBtn) + State(2.5) +
                                         "{\"at\":3,\"do\":\"key\",\"key\":\"A\",\"hold\":0.5}\n" + State(4));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = StateLines(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_EQ(JsonString(lines[0], "windows"), "DownloadWindow");
    EXPECT_EQ(JsonString(lines[1], "windows"), "");
    EXPECT_EQ(JsonString(lines[2], "windows").find("DownloadWindow"), std::string::npos)
        << "A is a drive key";
}

}  // namespace
}  // namespace hi::test
