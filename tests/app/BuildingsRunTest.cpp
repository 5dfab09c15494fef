// The yard's buildings as a player meets them: driving onto a pad opens its window, buttons
// buy upgrades with gold or for a video, and the map's travel button takes the car to
// another island.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/ConstantDefine.h"
#include "config/ScenePaths.h"
#include "platform/prefs/PrefsStore.h"
#include "support/RunHarvester.h"
#include "support/Scenario.h"
#include "ui/windows/UILevelItem.h"

namespace hi::test {
namespace {

// From the start, a second's drive up and left ends on the upgrade building's pad; straight
// left ends on the map building's pad.
constexpr const char* kToUpgrade =
    "{\"at\":3,\"do\":\"drag\",\"x\":-0.62,\"y\":0.78}\n{\"at\":4.0,\"do\":\"release\"}\n";
constexpr const char* kToMap =
    "{\"at\":3,\"do\":\"drag\",\"x\":-1,\"y\":0}\n{\"at\":3.6,\"do\":\"release\"}\n";
const std::string kRows = std::string(paths::upgrade::Pages) + "/";

double CarX(const std::string& line) {
    auto at = line.find("\"car\":[");
    return at == std::string::npos ? std::nan("") : std::strtod(line.c_str() + at + 7, nullptr);
}

TEST(BuildingsRun, UpgradesAreBoughtForAVideoOrForGoldAndReachTheCarAtOnce) {
    TempDir data;
    // A save with 170 gold: blade count (180) offers the video, blade spin (130) the buy
    // button. A video ad plays 5 s.
    {
        std::string error;
        auto store = PrefsStore::OpenDir(data.path(), &error);
        ASSERT_TRUE(store) << error;
        store->SetFloat(ConstantDefine::Data_gold, 170);
    }
    std::string script = std::string(kToUpgrade) +
                         "{\"at\":4.5,\"do\":\"state\"}\n"
                         "{\"at\":5,\"do\":\"click\",\"path\":\"" +
                         kRows +
                         "SawPage/Row0/RVBtn\"}\n"
                         "{\"at\":12,\"do\":\"state\"}\n"
                         "{\"at\":12.5,\"do\":\"click\",\"path\":\"" +
                         kRows +
                         "SawPage/Row1/BuyBtn\"}\n"
                         "{\"at\":13,\"do\":\"state\"}\n"
                         "{\"at\":13.5,\"do\":\"click\",\"path\":\"" +
                         kRows + "SawPage/Row2/BuyBtn\"}\n" + Click(14, paths::upgrade::TruckBtn) +
                         "{\"at\":14.5,\"do\":\"click\",\"path\":\"" + kRows +
                         "TruckPage/Row4/RVBtn\"}\n"
                         "{\"at\":22,\"do\":\"state\"}\n";
    RunResult r = PlayScenario(data, script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = StateLines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_EQ(JsonString(lines[0], "windows"), "UpgradeWindow") << lines[0];
    EXPECT_EQ(JsonNumber(lines[0], "harvest_speed"), 150);

    // The video granted blade count 2 without taking gold; harvest speed +15 at once.
    EXPECT_EQ(JsonString(lines[1], "upgrades"), "2,1,1,1,1,1,1") << lines[1];
    EXPECT_EQ(JsonNumber(lines[1], "gold"), 170);
    EXPECT_EQ(JsonNumber(lines[1], "harvest_speed"), 165);

    // Gold buys blade spin at level 1's price (130): +35 harvest speed.
    EXPECT_EQ(JsonString(lines[2], "upgrades"), "2,2,1,1,1,1,1") << lines[2];
    EXPECT_EQ(JsonNumber(lines[2], "gold"), 40);
    EXPECT_EQ(JsonNumber(lines[2], "gold_spent"), 130);
    EXPECT_EQ(JsonNumber(lines[2], "harvest_speed"), 200);

    // 40 gold does not buy blade size (150): its buy button is hidden, the click finds
    // nothing. Car speed for a video: +10 move speed.
    EXPECT_EQ(JsonString(lines[3], "upgrades"), "2,2,1,1,2,1,1") << lines[3];
    EXPECT_EQ(JsonNumber(lines[3], "gold"), 40);
    EXPECT_EQ(JsonNumber(lines[3], "speed"), 320);
    EXPECT_GT(Count(r.err, "no active UI element at \"" + kRows + "SawPage/Row2/BuyBtn\""), 0u);
}

TEST(BuildingsRun, ALockedShopShowsItsUnlockNoticeUntilTheCarDrivesOff) {
    TempDir data;
    // Right from the start onto the shop's pad, then back.
    RunResult r =
        PlayScenario(data,
                     "{\"at\":3,\"do\":\"drag\",\"x\":1,\"y\":0}\n{\"at\":3.6,\"do\":\"release\"}\n"
                     "{\"at\":4.3,\"do\":\"state\"}\n" +
                         Click(4.5, paths::unlock::CloseBtn) +
                         "{\"at\":5,\"do\":\"drag\",\"x\":-1,\"y\":0}\n{\"at\":5.6,\"do\":\"release\"}\n"
                         "{\"at\":6,\"do\":\"state\"}\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = StateLines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(JsonString(lines[0], "windows"), "UnlockWindow") << lines[0];
    EXPECT_EQ(JsonString(lines[1], "windows"), "") << lines[1];
    EXPECT_LT(CarX(lines[1]), 2) << "driven off the pad: " << lines[1];
}

TEST(BuildingsRun, DrivingAcrossAPadOpensNothingAndStoppingOnItOpensItsWindow) {
    // Up between the map's and the upgrade building's rows, left into the upgrade pad's
    // column, then up across the pad (x -5.1 … -3.0, z 19.9 … 22.1) toward the field.
    auto inPad = [](const std::string& l) {
        const std::size_t at = l.find("\"car\":[");
        double x = 0, y = 0, z = 0;
        std::sscanf(l.c_str() + at + 7, "%lf,%lf,%lf", &x, &y, &z);
        return x > -4.9 && x < -3.2 && z > 20.1 && z < 21.9;
    };
    const std::string route = At(1, "\"do\":\"drag\",\"x\":0,\"y\":1") +
                              At(1.36, "\"do\":\"drag\",\"x\":-1,\"y\":0") +
                              At(2.0, "\"do\":\"drag\",\"x\":0,\"y\":1");
    std::string across = route + At(2.9, "\"do\":\"release\"");
    for (double t = 2; t < 4; t += 0.05) across += State(t);
    TempDir data;
    RunResult r = PlayScenario(data, InTimeOrder(across));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    double onPad = -1;
    for (const std::string& l : StateLines(r.out)) {
        if (onPad < 0 && inPad(l)) onPad = JsonNumber(l, "seconds");
        EXPECT_EQ(JsonString(l, "windows"), "") << "at " << JsonNumber(l, "seconds") << " s";
    }
    ASSERT_GT(onPad, 0) << "the route crossed the upgrade pad";

    // The same route, let go as soon as the car is on the pad: it stops there and the window opens.
    TempDir again;
    std::string stop = route + At(onPad + 0.05, "\"do\":\"release\"") + State(onPad + 0.6);
    r = PlayScenario(again, InTimeOrder(stop));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = StateLines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    EXPECT_TRUE(inPad(lines[0])) << lines[0];
    EXPECT_EQ(JsonString(lines[0], "windows"), "UpgradeWindow");
}

TEST(BuildingsRun, TheHomeViewShowsEveryPadBetweenTheProgressBarAndTheLoadBar) {
    // At the start, the car at rest in the yard: no pad (the trolley's on island 2 among them)
    // reaches down under the load bar and the joystick, or up under the island's progress bar.
    for (int island : {1, 2}) {
        SCOPED_TRACE(island);
        TempDir data;
        {
            auto store = PrefsStore::OpenDir(data.path(), nullptr);
            ASSERT_TRUE(store);
            store->SetInt("IsNewUser", 1);
            store->SetInt("StageLevel", island);
        }
        RunResult r = PlayScenario(data, State(1.5), {"--remote", "GemAndTrolley=1"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto lines = StateLines(r.out);
        ASSERT_EQ(lines.size(), 1u) << r.out;
        const std::string pads = JsonString(lines[0], "pads_bottom_y");
        const double top = JsonNumber(lines[0], "hud_progress_bottom"),
                     bottom = JsonNumber(lines[0], "hud_load_top");
        ASSERT_LT(top, bottom) << lines[0];
        EXPECT_EQ(pads.find("RailwayZone") != std::string::npos, island > 1) << pads;
        std::stringstream list(pads);
        int count = 0;
        for (std::string pad; std::getline(list, pad, ',');) {
            ++count;
            const double y = std::stod(pad.substr(pad.find('=') + 1));
            EXPECT_LT(y, bottom) << pad << ": under the load bar";
            EXPECT_GT(y, top) << pad << ": under the progress bar";
        }
        EXPECT_GE(count, 6) << pads;
    }
}

TEST(BuildingsRun, TheMouseWheelScrollsTheIslandMapOnlyWhenTheMouseIsOverIt) {
    // The map opens on island 1's page, near its bottom; the wheel turned down goes to the
    // bottom, turned up it climbs toward the later islands; over the HUD's gear, outside the
    // map's panel, it does nothing.
    TempDir data;
    const std::string wheel = "\"do\":\"wheel\",\"x\":0.5,\"y\":0.5,\"notches\":";
    std::string script = std::string(kToMap) + State(4) + At(4.2, wheel + "-1") + State(4.4) +
                         At(4.6, wheel + "3") + State(4.8) + At(5, wheel + "-1") + State(5.2) +
                         At(5.4, "\"do\":\"wheel\",\"x\":0.95,\"y\":0.03,\"notches\":3") + State(5.6);
    RunResult r = PlayScenario(data, script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = StateLines(r.out);
    ASSERT_EQ(lines.size(), 5u) << r.out;
    ASSERT_EQ(JsonString(lines[0], "windows"), "MapWindow") << lines[0];
    std::vector<double> at;
    for (const std::string& l : lines) at.push_back(JsonNumber(l, "map_scroll"));
    EXPECT_LE(at[1], at[0]) << "one notch down";
    EXPECT_GT(at[2], at[1] + 0.01) << "three notches up";
    EXPECT_LT(at[3], at[2]) << "one notch back down";
    EXPECT_GT(at[3], at[1]);
    EXPECT_NEAR(at[4], at[3], 1e-4) << "the mouse away from the map";
}

TEST(BuildingsRun, TravellingFromTheMapLoadsTheIslandAndTellsThePublisher) {
    TempDir data;
    // First a star on island 1, which opens island 2: a straight drive through a strip field,
    // stopped before the second star (whose reward panel would wait at the next start).
    RunResult strip =
        PlayScenario(data, "{\"at\":3,\"do\":\"drag\",\"x\":0,\"y\":1}\n{\"at\":9,\"do\":\"release\"}\n",
                     {"--assets", std::string(HI_TEST_DATA_DIR) + "/HarvestStrip", "--state-json"});
    ASSERT_EQ(strip.exitCode, 0) << strip.err;
    ASSERT_GE(JsonNumber(strip.LastState(), "stars"), 1) << strip.LastState();
    std::filesystem::remove(data.path() / "analytics.jsonl");
    std::string script = std::string(kToMap) + "{\"at\":4,\"do\":\"state\"}\n" +
                         Click(4.5, UILevelItem::TravelButtonPath(2)) +
                         "{\"at\":5,\"do\":\"state\"}\n"
                         "{\"at\":6,\"do\":\"state\"}\n";
    RunResult r = PlayScenario(data, script, {"--state-json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = StateLines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_EQ(JsonString(lines[0], "windows"), "MapWindow") << lines[0];
    EXPECT_EQ(JsonNumber(lines[0], "island"), 1);
    const double island1Plants = JsonNumber(lines[0], "plants");
    EXPECT_EQ(Count(r.err, "click " + UILevelItem::TravelButtonPath(2)), 1u)
        << "island 2 is open and offers the trip";

    // Half a second after the click: island 2's field stands, the car is back at the start
    // (which closed the map as it left the map's pad) and the loading overlay shows.
    EXPECT_EQ(JsonNumber(lines[1], "island"), 2) << lines[1];
    EXPECT_NE(JsonNumber(lines[1], "plants"), island1Plants);
    EXPECT_EQ(JsonNumber(lines[1], "cut"), 0);
    EXPECT_EQ(JsonString(lines[1], "windows"), "") << lines[1];
    EXPECT_NE(lines[1].find("\"map_loading\":true"), std::string::npos) << lines[1];
    EXPECT_NEAR(CarX(lines[1]), 0, 1e-3);
    // A second after the click the overlay is gone.
    EXPECT_NE(lines[2].find("\"map_loading\":false"), std::string::npos) << lines[2];

    // Level 2 started, then level 1 completed, in that order.
    std::ifstream in(data.path() / "analytics.jsonl");
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_NE(first.find("\"level_started\",\"level\":2,\"name\":\"Level_2\""), std::string::npos) << first;
    EXPECT_NE(second.find("\"level_completed\",\"level\":1,\"name\":\"Level_1\""), std::string::npos)
        << second;

    // The island is stored: the next start plays island 2.
    RunResult again =
        RunHarvester({"--headless", "--data-dir", data.str(), "--seconds", "3", "--state-json"});
    EXPECT_EQ(JsonNumber(again.LastState(), "island"), 2) << again.LastState();
}

}  // namespace
}  // namespace hi::test
