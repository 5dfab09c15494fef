// Progress a player keeps across runs of the real program: stars won stay won, rewards owed
// are paid once whatever moment a run ends at.

#include <gtest/gtest.h>

#include <string>

#include "core/ConstantDefine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "support/RunHarvester.h"
#include "support/Scenario.h"

namespace hi::test {
namespace {

const std::string kStrip = std::string(HI_TEST_DATA_DIR) + "/HarvestStrip";

// Sets `key` in the save of `data` as an earlier run would have left it.
void Save(const TempDir& data, std::string_view key, std::string_view text) {
    std::string error;
    auto store = PrefsStore::OpenDir(data.path(), &error);
    ASSERT_TRUE(store) << error;
    store->SetString(key, text);
}

std::string Saved(const TempDir& data, std::string_view key) {
    std::string error;
    auto store = PrefsStore::OpenDir(data.path(), &error);
    EXPECT_TRUE(store) << error;
    return store ? store->GetString(key, "") : std::string();
}

std::string IslandOne(int star) {
    return R"({"levelInfos":[{"level":1,"star":)" + std::to_string(star) +
           R"(,"isRewardGold":1,"isRewardGem":1}]})";
}

// The field starts full on every start: cutting it again past 60 % (or 80 %) earns those
// stars anew, and never takes back a better count won before.
TEST(ProgressRun, StarsWonStayWonWhenTheIslandIsCutAgain) {
    struct Case {
        int stored;
        double release;  // the drive through the strip of 20 plants ends here
        int cutAtLeast, cutAtMost;
        int stars;
    } cases[] = {
        {3, 9, 13, 16, 3},  // past 60 % only: one star earned, three kept
        {2, 9, 13, 16, 2},
        {1, 10, 17, 19, 2},  // past 80 %: the record rises
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + " stars");
        TempDir data;
        Save(data, ConstantDefine::LevelInfo, IslandOne(c.stored));
        RunResult r = PlayScenario(
            data, At(3, R"("do":"drag","x":0,"y":1)") + At(c.release, R"("do":"release")") + State(11),
            {"--assets", kStrip});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string line = r.LastState();
        const double cut = JsonNumber(line, "cut");
        ASSERT_GE(cut, c.cutAtLeast) << line;
        ASSERT_LE(cut, c.cutAtMost) << line;
        EXPECT_EQ(JsonNumber(line, "stars"), c.stars) << line;
        EXPECT_EQ(Saved(data, ConstantDefine::LevelInfo), IslandOne(c.stars));
    }
}

}  // namespace
}  // namespace hi::test
