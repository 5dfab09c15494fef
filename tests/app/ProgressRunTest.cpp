// Progress a player keeps across runs of the real program: stars won stay won, rewards owed
// are paid once whatever moment a run ends at.

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

constexpr const char* kRewardPanel = "Canvas/MainWindow/StarReward/Panel/";

// One state line of a run, and the numbers and texts a test reads from it.
struct Seen {
    double starReward, gold, gems;
    std::string windows;
};

std::vector<Seen> Play(const TempDir& data, const std::string& script,
                       const std::vector<std::string>& extra) {
    RunResult r = PlayScenario(data, script, extra);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<Seen> seen;
    for (const std::string& line : StateLines(r.out))
        seen.push_back({JsonNumber(line, "star_reward"), JsonNumber(line, "gold"), JsonNumber(line, "gems"),
                        JsonString(line, "windows")});
    return seen;
}

// A star reward is settled when it is paid or declined, never when its panel opens: a run
// that ends while the panel or its video is open finds it offered again at the next start,
// and once paid it is never paid again, whatever the runs after.
TEST(ProgressRun, AStarRewardLeftOpenByAnEndedRunIsOfferedAgainAndPaysOnce) {
    TempDir data;
    const std::vector<std::string> strip = {"--assets", kStrip, "--remote", "GemAndTrolley=1"};
    // The whole strip: two stars (the gold panel opens) and three while it waits. The video
    // of 5 s is still playing when the run ends.
    auto first = Play(data,
                      At(3, R"("do":"drag","x":0,"y":1)") + At(13, R"("do":"release")") +
                          Click(13.5, std::string(kRewardPanel) + "RVBtn") + State(14),
                      strip);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].starReward, 2);
    EXPECT_EQ(first[0].gold, 100);

    // Offered again; declined, it pays the base 500 gold, and the three stars' gems follow.
    // This run ends with the gem panel open.
    auto second =
        Play(data, State(2) + Click(2.5, std::string(kRewardPanel) + "NoThanksBtn") + State(3), strip);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].starReward, 2) << "the gold reward left open is offered again";
    EXPECT_EQ(second[1].starReward, 3);
    EXPECT_EQ(second[1].gold, 600);

    // The gems are offered again; the video pays three times 5.
    auto third = Play(data, State(2) + Click(2.5, std::string(kRewardPanel) + "RVBtn") + State(9), strip);
    ASSERT_EQ(third.size(), 2u);
    EXPECT_EQ(third[0].starReward, 3) << "the gem reward left open is offered again";
    EXPECT_EQ(third[1].starReward, 0);
    EXPECT_EQ(third[1].gems, 15);

    // Both paid: nothing more, on this start or any later one.
    auto fourth = Play(data, State(2), strip);
    ASSERT_EQ(fourth.size(), 1u);
    EXPECT_EQ(fourth[0].starReward, 0);
    EXPECT_EQ(fourth[0].windows, "");
    EXPECT_EQ(fourth[0].gold, 600);
    EXPECT_EQ(fourth[0].gems, 15);
}

// The welcome-back gift counts as given once it is paid: a run that ends with its window open
// finds it again at the next start that day. It grows with the best island that has a star
// (4 here), not the island the car is on (1) nor one recorded without a star (6), and the
// video pays three times it.
TEST(ProgressRun, TheWelcomeBackGiftLeftOpenIsOfferedAgainAndItsVideoPaysThreeTimes) {
    TempDir data;
    Save(data, ConstantDefine::IsNewUser, "no");
    Save(data, ConstantDefine::WelcomeBackData, "an earlier day");
    Save(data, ConstantDefine::LevelInfo,
         R"({"levelInfos":[{"level":1,"star":3,"isRewardGold":1,"isRewardGem":1},)"
         R"({"level":4,"star":1,"isRewardGold":0,"isRewardGem":0},)"
         R"({"level":6,"star":0,"isRewardGold":0,"isRewardGem":0}]})");
    const std::vector<std::string> today = {"--today", "2026-03-02"};
    auto first = Play(data, State(3.5), today);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].windows, "WelcomeBackWindow");

    auto second =
        Play(data, State(3.5) + Click(4, "Canvas/WelcomeBackWindow/Panel/RVBtn") + State(10.5), today);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].windows, "WelcomeBackWindow") << "the gift left open is offered again";
    EXPECT_EQ(second[1].windows, "");
    EXPECT_EQ(second[1].gold, 100 + 3 * 1400) << "1000 grown by 10 % for each of 4 islands, three times";

    auto third = Play(data, State(3.5), today);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0].windows, "") << "given once a day";
    EXPECT_EQ(third[0].gold, 100 + 3 * 1400);
}

}  // namespace
}  // namespace hi::test
