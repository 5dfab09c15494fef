// Travelling from the island map as a player does, in the real program on a real save: what
// the trip changes is in place by the time the rest of the game hears of it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ConstantDefine.h"
#include "config/ScenePaths.h"
#include "platform/prefs/PrefsStore.h"
#include "support/RunHarvester.h"
#include "support/Scenario.h"
#include "ui/windows/UILevelItem.h"

namespace hi::test {
namespace {

// Straight left from the start ends on the map building's pad; the map opens.
const std::string kToMap = At(3, R"("do":"drag","x":-1,"y":0)") + At(3.6, R"("do":"release")");

std::string TravelTo(int island) {
    return Click(4.5, UILevelItem::TravelButtonPath(island));
}

// A save on `island` whose islands before it have three stars (their rewards settled) and
// which has one star itself, so that the next island is open.
void SaveOn(const TempDir& data, int island) {
    std::string levels;
    for (int i = 1; i <= island; ++i)
        levels += std::string(i > 1 ? "," : "") + R"({"level":)" + std::to_string(i) + R"(,"star":)" +
                  (i < island ? "3" : "1") + R"(,"isRewardGold":1,"isRewardGem":1})";
    std::string error;
    auto store = PrefsStore::OpenDir(data.path(), &error);
    ASSERT_TRUE(store) << error;
    store->SetInt(ConstantDefine::StageLevel, island);
    store->SetString(ConstantDefine::LevelInfo, R"({"levelInfos":[)" + levels + "]}");
    // The buildings the islands before it opened.
    if (island > 1) store->SetInt(ConstantDefine::IsUnlockTrolley, 1);
    if (island >= 3) store->SetInt(ConstantDefine::IsUnlockShop, 1);
}

// The trip sets the chosen island before it tells the others: the trolley (there from island
// 2 on) and the harvest speed (80 less an island) they refresh are the new island's.
TEST(TravelRun, TheTrolleyAndTheHarvestSpeedAreTheChosenIslandsAtOnce) {
    TempDir data;
    SaveOn(data, 1);
    RunResult r = PlayScenario(data, kToMap + State(4) + TravelTo(2) + State(5));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = StateLines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(JsonString(lines[0], "trolley"), "unavailable") << lines[0];
    EXPECT_EQ(JsonNumber(lines[0], "harvest_speed"), 150);
    EXPECT_EQ(JsonNumber(lines[1], "island"), 2) << lines[1];
    EXPECT_EQ(JsonString(lines[1], "trolley"), "closed") << lines[1];
    EXPECT_EQ(JsonNumber(lines[1], "harvest_speed"), 70) << lines[1];
}

// The farm unlocks at island 4 with the remote farm switch on and at island 20 with it off;
// its notice comes with the unlock, and only then.
TEST(TravelRun, TheFarmsUnlockNoticeFollowsTheFarmSwitch) {
    struct Case {
        int switchOn, from;
        bool unlocks;
    } cases[] = {{1, 3, true}, {0, 3, false}, {0, 19, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("FarmSwitch=" + std::to_string(c.switchOn) + ", to island " +
                     std::to_string(c.from + 1));
        TempDir data;
        SaveOn(data, c.from);
        RunResult r = PlayScenario(data, kToMap + State(4) + TravelTo(c.from + 1) + State(5),
                                   {"--remote", "FarmSwitch=" + std::to_string(c.switchOn)});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto lines = StateLines(r.out);
        ASSERT_EQ(lines.size(), 2u) << r.out;
        EXPECT_EQ(JsonString(lines[0], "hud_notices"), "") << lines[0];
        EXPECT_EQ(JsonNumber(lines[1], "island"), c.from + 1) << lines[1];
        EXPECT_EQ(JsonString(lines[1], "hud_notices"), c.unlocks ? "UnlockBuildNotice" : "") << lines[1];
        std::string error;
        auto store = PrefsStore::OpenDir(data.path(), &error);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(store->GetInt(ConstantDefine::IsUnlockFarm, 0), c.unlocks ? 1 : 0);
    }
}

}  // namespace
}  // namespace hi::test
