// Progress a player keeps across runs of the real program: stars won stay won, rewards owed
// are paid once whatever moment a run ends at.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/ConstantDefine.h"
#include "config/ScenePaths.h"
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
                          Click(13.5, paths::starReward::RVBtn) + State(14),
                      strip);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].starReward, 2);
    EXPECT_EQ(first[0].gold, 100);

    // Offered again; declined, it pays the base 500 gold, and the three stars' gems follow.
    // This run ends with the gem panel open.
    auto second = Play(data, State(2) + Click(2.5, paths::starReward::NoThanksBtn) + State(3), strip);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].starReward, 2) << "the gold reward left open is offered again";
    EXPECT_EQ(second[1].starReward, 3);
    EXPECT_EQ(second[1].gold, 600);

    // The gems are offered again; the video pays three times 5.
    auto third = Play(data, State(2) + Click(2.5, paths::starReward::RVBtn) + State(9), strip);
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

    auto second = Play(data, State(3.5) + Click(4, paths::welcomeBack::RVBtn) + State(10.5), today);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].windows, "WelcomeBackWindow") << "the gift left open is offered again";
    EXPECT_EQ(second[1].windows, "");
    EXPECT_EQ(second[1].gold, 100 + 3 * 1400) << "1000 grown by 10 % for each of 4 islands, three times";

    auto third = Play(data, State(3.5), today);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0].windows, "") << "given once a day";
    EXPECT_EQ(third[0].gold, 100 + 3 * 1400);
}

// Runs `sql` on the store file `file` behind the game's back, as a fault or another program
// would, and returns the first column of its last row.
std::string Raw(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        sqlite3_exec(
            db, sql.c_str(),
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "NULL";
                return 0;
            },
            &result, nullptr);
    sqlite3_close(db);
    return result;
}

// One value the game cannot read, in any key it stores, is logged once, kept aside under
// KEY.unreadable and replaced by its default; the backup goes on following the progress,
// start after start, instead of staying where it was before the bad value came.
TEST(ProgressRun, OneBadValueIsKeptAsideOnceAndNeverFreezesTheBackup) {
    struct Case {
        const char* key;
        const char* type;   // the row's declared type
        const char* value;  // SQL
        const char* kept;   // the text kept aside
    } cases[] = {
        {"SoundOn", "int", "'loud'", "loud"},  // a row whose value is not of its type
        {"IsVibrator", "int", "'yes'", "yes"},
        {"Setting_FrameRateCap", "int", "x'3630'", "60"},  // a blob, in a key headless runs never read
        {"MusicOn", "string", "'on'", "on"},  // a sound row, of a type the game does not keep there
        {"Guide_Sales", "float", "1.5", "1.5"},
        {"Comfort_LeftHanded", "string", "'1'", "1"},
    };
    const std::filesystem::path store = PrefsStore::kFileName, backup = PrefsStore::kBackupName;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TempDir data;
        ASSERT_EQ(RunHarvester({"--headless", "--data-dir", data.str(), "--seconds", "2"}).exitCode, 0);
        Raw(data.path() / store, std::string("INSERT OR REPLACE INTO prefs VALUES ('") + c.key + "', '" +
                                     c.type + "', " + c.value + ")");
        const std::string logged = std::string("\"") + c.key + "\" could not be read";
        for (int island = 4; island <= 6; ++island) {
            SCOPED_TRACE("start on island " + std::to_string(island));
            Raw(data.path() / store, "UPDATE prefs SET value = " + std::to_string(island) +
                                         " WHERE key = 'StageLevel'; INSERT OR IGNORE INTO prefs VALUES "
                                         "('StageLevel', 'int', " +
                                         std::to_string(island) + ")");
            RunResult r = RunHarvester({"--headless", "--data-dir", data.str(), "--seconds", "2"});
            ASSERT_EQ(r.exitCode, 0) << r.err;
            EXPECT_EQ(Count(r.err, logged), island == 4 ? 1u : 0u) << r.err;
            EXPECT_EQ(Raw(data.path() / backup, "SELECT value FROM prefs WHERE key = 'StageLevel'"),
                      std::to_string(island))
                << "the backup follows the progress";
        }
        EXPECT_EQ(Raw(data.path() / store,
                      std::string("SELECT value FROM prefs WHERE key = '") + c.key + ".unreadable'"),
                  c.kept);
        EXPECT_EQ(Raw(data.path() / store, std::string("SELECT count(*) FROM prefs WHERE key = '") + c.key +
                                               "' AND type = '" + c.type + "'"),
                  "0")
            << "the bad value is replaced";
    }
}

// The car wears only a skin the player owns: another one stored (the list of owned skins
// damaged, a save edited by hand) is kept aside and skin 1 worn.
TEST(ProgressRun, AStoredSkinThePlayerDoesNotOwnIsNotWorn) {
    struct Case {
        const char* owned;  // the stored list, or empty for none
        int chosen, worn;
    } cases[] = {
        {R"({"skinIds":[1,3]})", 3, 3},
        {"", 3, 1},
        {R"({"skinIds":[1,2]})", 4, 1},
        {R"({"skinIds":[1,2]})", 9, 1},  // no such skin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chosen) + " chosen of " + c.owned);
        TempDir data;
        if (*c.owned) Save(data, ConstantDefine::OwnerSkinData, c.owned);
        {
            std::string error;
            auto prefs = PrefsStore::OpenDir(data.path(), &error);
            ASSERT_TRUE(prefs) << error;
            prefs->SetInt(ConstantDefine::CurSelectSkinId, c.chosen);
        }
        RunResult r = PlayScenario(data, State(2));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string line = r.LastState();
        EXPECT_EQ(JsonNumber(line, "skin"), c.worn) << line;
        EXPECT_EQ(JsonNumber(line, "car_skin"), c.worn) << line;
        EXPECT_EQ(Count(r.err, "\"CurSelectSkinId\" could not be read"), c.worn == c.chosen ? 0u : 1u)
            << r.err;
    }
}

}  // namespace
}  // namespace hi::test
