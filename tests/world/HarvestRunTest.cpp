// The harvest loop as a player plays it: the real program, headless, driven by scenario
// drags on the joystick (or by the autopilot) over small test islands laid over the assets.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "config/ScenePaths.h"
#include "platform/prefs/PrefsStore.h"
#include "support/RunHarvester.h"
#include "support/Scenario.h"
#include "ui/windows/UILevelItem.h"

namespace hi::test {
namespace {

std::string Island(const char* name) {
    return std::string(HI_TEST_DATA_DIR) + "/" + name;
}

// The x and z of the "car" array of a state line.
std::pair<double, double> CarXZ(const std::string& line) {
    auto at = line.find("\"car\":[");
    if (at == std::string::npos) return {NAN, NAN};
    double x = 0, y = 0, z = 0;
    std::sscanf(line.c_str() + at + 7, "%lf,%lf,%lf", &x, &y, &z);
    return {x, z};
}

TEST(HarvestRun, DraggingTheJoystickDrivesTheCarAndReleasingStopsIt) {
    TempDir data;
    WriteFile(data.path() / "drive.jsonl",
              "{\"at\":3,\"do\":\"state\"}\n"
              "{\"at\":3,\"do\":\"drag\",\"x\":0,\"y\":-1}\n"
              "{\"at\":4,\"do\":\"state\"}\n"
              "{\"at\":4,\"do\":\"drag\",\"x\":0,\"y\":0.5}\n"
              "{\"at\":5,\"do\":\"release\"}\n"
              "{\"at\":5.1,\"do\":\"state\"}\n"
              "{\"at\":6,\"do\":\"state\"}\n");
    RunResult r = RunHarvester({"--headless", "--data-dir", data.str(), "--assets", Island("HarvestStrip"),
                                "--script", (data.path() / "drive.jsonl").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = StateLines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    auto [x0, z0] = CarXZ(lines[0]);
    auto [x1, z1] = CarXZ(lines[1]);
    auto [x2, z2] = CarXZ(lines[2]);
    auto [x3, z3] = CarXZ(lines[3]);
    EXPECT_NEAR(x0, 0, 1e-3);
    EXPECT_NEAR(z0, 16.5, 1e-3) << "the car starts in the yard";
    // Down the yard's lane between the buildings and back. Full speed whatever the stick's
    // length: 310 units × 0.02 s per second, after the turn.
    EXPECT_NEAR(z1 - z0, -6.2, 0.6);
    EXPECT_NEAR(x1, x0, 0.2);
    EXPECT_NEAR(z2 - z1, 6.2, 0.9) << "half a push still drives at full speed";
    EXPECT_NEAR(x3, x2, 1e-3) << "the car stops at once when the finger lifts";
    EXPECT_NEAR(z3, z2, 1e-3);
}

TEST(HarvestRun, DrivingThroughAStripCutsEveryPlantAndEarnsTheStars) {
    TempDir data;
    WriteFile(data.path() / "cut.jsonl",
              "{\"at\":3,\"do\":\"drag\",\"x\":0,\"y\":1}\n"
              "{\"at\":5,\"do\":\"state\"}\n"
              "{\"at\":14,\"do\":\"release\"}\n"
              "{\"at\":15,\"do\":\"state\"}\n");
    RunResult r = RunHarvester({"--headless", "--data-dir", data.str(), "--assets", Island("HarvestStrip"),
                                "--script", (data.path() / "cut.jsonl").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = StateLines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(JsonNumber(lines[0], "plants"), 20);
    EXPECT_GT(JsonNumber(lines[0], "cut"), 0) << lines[0];
    EXPECT_EQ(JsonNumber(lines[0], "speed"), 150) << "slowed to the harvest speed while cutting";
    EXPECT_EQ(JsonNumber(lines[1], "cut"), 20) << lines[1];
    EXPECT_EQ(JsonNumber(lines[1], "progress"), 1);
    EXPECT_EQ(JsonNumber(lines[1], "stars"), 3);
    EXPECT_EQ(JsonNumber(lines[1], "island"), 1);
    EXPECT_EQ(JsonNumber(lines[1], "load"), 20) << "a straight pass takes every drop it cut: " << lines[1];
}

TEST(HarvestRun, PushedDiagonallyIntoTheCoastTheCarSlidesAlongIt) {
    TempDir data;
    // Up and left from the start: across the yard into the island's west coast, where the water
    // bites into the shore, then on along the coast (the first draft of island 1).
    WriteFile(data.path() / "coast.jsonl",
              "{\"at\":3,\"do\":\"drag\",\"x\":-0.7,\"y\":0.7}\n"
              "{\"at\":7,\"do\":\"state\"}\n{\"at\":8,\"do\":\"state\"}\n");
    RunResult r = RunHarvester({"--headless", "--data-dir", data.str(), "--sdk", "ready-delay=0", "--assets",
                                Island("HarvestCoast"), "--script", (data.path() / "coast.jsonl").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = StateLines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    auto [x0, z0] = CarXZ(lines[0]);
    auto [x1, z1] = CarXZ(lines[1]);
    EXPECT_LT(x0, -11) << "at the coast: " << lines[0];
    // Full speed is 6.2 units a second; along the wall the push's northern half remains.
    EXPECT_GT(z1 - z0, 3) << "slides north along the coast, not held: " << lines[1];
}

// The autopilot's first 150 seconds on a test island, from a fresh save.
RunResult Autopilot(const TempDir& data, const char* island) {
    return RunHarvester({"--headless", "--bot", "--data-dir", data.str(), "--assets", Island(island),
                         "--seconds", "150", "--state-json"});
}

// Its travel from island 1 to island 2, by clicking in the map window.
const std::string kTravelClick = "click " + UILevelItem::TravelButtonPath(2);

TEST(HarvestRun, TheAutopilotHarvestsSellsEveryLoadUpgradesAndTravels) {
    TempDir data;
    RunResult r = Autopilot(data, "HarvestBlock");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string s = r.LastState();
    // The 120-plant island earned its three stars, every drop taken was sold (2 gold each on
    // island 1; the HUD's rewards may add more), and the bot went on through the map.
    EXPECT_GE(JsonNumber(s, "island"), 2) << s;
    EXPECT_GE(JsonNumber(s, "islands_starred"), 1) << s;
    EXPECT_GE(JsonNumber(s, "gold") + JsonNumber(s, "gold_spent"), 100 + 2 * 110) << s;
    EXPECT_GT(JsonNumber(s, "gold_spent"), 0) << s;
    EXPECT_NE(JsonString(s, "upgrades"), "1,1,1,1,1,1,1") << s;
    // Bought and travelled by clicking, as a finger does.
    EXPECT_GT(Count(r.err, std::string("click ") + paths::upgrade::Pages + "/"), 0u);
    EXPECT_EQ(Count(r.err, kTravelClick), 1u);
}

TEST(HarvestRun, TheAutopilotDrivesRoundAPondAcrossItsWayBackToTheSellPad) {
    TempDir data;
    // A pond 29 metres wide lies between the field and the sell pad, its middle straight ahead
    // of the pad: driving straight home the car slides along the pond's edge into the point
    // nearest the pad and stops there. Backing off sideways lets it slide back into the same
    // point, so only a route round the pond brings the load home.
    RunResult r = Autopilot(data, "HarvestPond");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string s = r.LastState();
    EXPECT_GE(JsonNumber(s, "islands_starred"), 1) << s;
    EXPECT_EQ(Count(r.err, kTravelClick), 1u)
        << "the last load was sold and the autopilot went on through the map: " << s;
}

TEST(HarvestRun, AFieldPlacedAFewPlantsAFramePlaysAsOnePlacedAtOnce) {
    // A state line every frame of the first second, while the field comes, then the autopilot
    // harvests for a while.
    std::string script;
    for (int frame = 1; frame <= 60; ++frame) script += State(frame / 60.0);
    constexpr double kShare = 200;
    auto play = [&](const std::vector<std::string>& share) {
        TempDir data;
        std::vector<std::string> extra = {"--bot",        "--seconds", "12",
                                          "--state-json", "--assets",  Island("HarvestField")};
        extra.insert(extra.end(), share.begin(), share.end());
        RunResult r = PlayScenario(data, script, extra);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return StateLines(r.out);
    };
    const std::vector<std::string> split = play({"--field-share", "200"});
    const std::vector<std::string> whole = play({});
    ASSERT_EQ(split.size(), 61u);
    ASSERT_EQ(whole.size(), 61u);

    // Split: at most a share placed a frame, from the frame the field came to the last plant.
    double before = 3000, beforeFrame = -1, lastPlacing = -1;
    for (const std::string& line : split) {
        const double left = JsonNumber(line, "plants_to_place");
        const double frame = JsonNumber(line, "frames");
        if (std::isnan(left)) continue;  // no field yet
        EXPECT_EQ(JsonNumber(line, "plants"), 3000) << "the field counts every plant from the start";
        // The first frame places a share, and each later one at most a share more.
        EXPECT_GE(left, before - kShare * (beforeFrame < 0 ? 1 : frame - beforeFrame)) << line;
        if (left > 0) lastPlacing = frame;
        if (beforeFrame < 0) beforeFrame = frame - 1;
        before = left;
        beforeFrame = frame;
    }
    EXPECT_EQ(before, 0) << "every plant placed within the first second";
    EXPECT_GT(lastPlacing, 0) << "a field placed over several frames";
    for (const std::string& line : whole) {
        const double left = JsonNumber(line, "plants_to_place");
        if (!std::isnan(left)) {
            EXPECT_EQ(left, 0) << "placed at once by default";
        }
    }

    // The same harvest either way.
    const std::string& a = split.back();
    const std::string& b = whole.back();
    EXPECT_GT(JsonNumber(a, "cut"), 100) << a;
    for (const char* key :
         {"plants", "cut", "standing", "plants_as_data", "load", "gold", "stars", "objects"})
        EXPECT_EQ(JsonNumber(a, key), JsonNumber(b, key)) << key;
    EXPECT_EQ(CarXZ(a), CarXZ(b));
}

TEST(HarvestRun, TheCollectorTakesEveryDropTheBladesCutAtEveryBladeCountAndSpeed) {
    // A straight drive into a dense field, then a stop long enough for every drop to become
    // collectable: whatever the blades cut, however many and however fast the car goes (the
    // spin, size and speed upgrades of a mid-game car take it well past a drop before the drop
    // can be taken), the car takes it; no trail or lanes of drops stay on the ground.
    for (int upgrades : {1, 6}) {
        for (int blades = 1; blades <= 6; ++blades) {
            SCOPED_TRACE("blades " + std::to_string(blades) + ", upgrades " + std::to_string(upgrades));
            TempDir data;
            {
                auto store = PrefsStore::OpenDir(data.path(), nullptr);
                ASSERT_TRUE(store);
                store->SetInt("IsNewUser", 1);
                store->SetInt("Blade_CountLevel", blades);
                store->SetInt("Car_CapacityLevel", 60);
                for (const char* key : {"Blade_RotateSpeedLevel", "Blade_SizeLevel", "Car_MoveSpeedLevel"})
                    store->SetInt(key, upgrades);
            }
            RunResult r = PlayScenario(
                data, At(1, "\"do\":\"drag\",\"x\":0,\"y\":1") + At(5, "\"do\":\"release\"") + State(10),
                {"--assets", Island("HarvestField")});
            ASSERT_EQ(r.exitCode, 0) << r.err;
            auto lines = StateLines(r.out);
            ASSERT_EQ(lines.size(), 1u) << r.out;
            const std::string& l = lines[0];
            ASSERT_GT(JsonNumber(l, "cut"), 10 * blades) << l;
            ASSERT_LT(JsonNumber(l, "load"), JsonNumber(l, "capacity")) << "room for every drop";
            EXPECT_EQ(JsonNumber(l, "drops_loose"), 0)
                << "taken " << JsonNumber(l, "load") << " of " << JsonNumber(l, "cut");
        }
    }
}

}  // namespace
}  // namespace hi::test
