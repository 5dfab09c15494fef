// The configuration table: lookups, the shipped table, and what a broken table does to a run.

#include "config/ConfigManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"
#include "support/RunHarvester.h"

namespace hi::test {
namespace {

// The level fills the first two fields and one price fills the five upgrade columns, so reading a
// single column is enough to tell which row a lookup returned.
ConfigItem Item(int level, int price) {
    return ConfigItem{level, level, price, price, price, price, price};
}
// Sets just the id, which lookups go by, and the template path, which the checks read back; the
// other fields keep their defaults.
ConfigLevel Island(int id, std::string res) {
    ConfigLevel l;
    l.id = id;
    l.levelRes = std::move(res);
    return l;
}

TEST(ConfigManager, LookupsTakeTheFirstMatchAndFallBackToTheLastRowInFileOrder) {
    ConfigData data;
    // Level 3 stands here twice and level 2 after its first row, so the rules give different
    // answers: the first match for 3 costs 300, while the last row in file order costs 999.
    data.configItems = {Item(1, 100), Item(3, 300), Item(2, 200), Item(3, 999)};
    data.configLevels = {Island(1, "Level/Island01"), Island(3, "Level/Island03"),
                         Island(2, "Level/Island02")};
    ConfigManager config(std::move(data));
    EXPECT_EQ(config.GetUpgradeConfigs(1).sawBlades, 100);
    EXPECT_EQ(config.GetUpgradeConfigs(3).sawBlades, 300) << "the first row of a level wins";
    EXPECT_EQ(config.GetUpgradeConfigs(50).sawBlades, 999) << "the last row, not the highest level";
    // A level below the table is not clamped to the first row, which would give 100; it takes the
    // same fallback as one above it.
    EXPECT_EQ(config.GetUpgradeConfigs(0).sawBlades, 999);
    EXPECT_EQ(config.GetConfigLevel(3).levelRes, "Level/Island03");
    // Island 2 stands last, so an unknown id gets it although island 3 has the higher id.
    EXPECT_EQ(config.GetConfigLevel(33).levelRes, "Level/Island02");
    EXPECT_EQ(&config.GetConfigLevel(2), &config.Data().configLevels.back()) << "the table's own rows";
}

TEST(ConfigManager, TheShippedTableCoversSixtyLevelsAndThirtyTwoIslands) {
    // The base directory is shared by the whole process. It is put back as soon as the table is
    // loaded, before the first ASSERT, because a failing ASSERT returns at once and would leave
    // later tests reading from the wrong place.
    auto base = Resources::BaseDir();
    Resources::SetBaseDir(std::filesystem::path(HI_TEST_DATA_DIR) / ".." / ".." / "assets");
    Engine engine;
    ConfigManager config;
    Resources::SetBaseDir(base);
    ASSERT_TRUE(config.IsLoaded()) << config.LoadError();
    const ConfigData& data = config.Data();
    ASSERT_GE(data.configItems.size(), 60u);
    for (int level = 1; level <= 60; ++level) {
        const ConfigItem& row = config.GetUpgradeConfigs(level);
        // A missing level would silently yield the last row, so the row's own level has to be
        // checked before its prices mean anything.
        ASSERT_EQ(row.level, level);
        // Level 1 has nothing to compare with: asking for level 0 would return the last row, the
        // dearest one.
        if (level > 1) {
            const ConfigItem& before = config.GetUpgradeConfigs(level - 1);
            EXPECT_GT(row.sawBlades, before.sawBlades);
            EXPECT_GT(row.rotateSpeed, before.rotateSpeed);
            EXPECT_GT(row.sawSize, before.sawSize);
            EXPECT_GT(row.carCapacity, before.carCapacity);
            EXPECT_GT(row.carSpeed, before.carSpeed);
        }
    }
    // A first load on island 1 is 90 drops at 2 gold; with the 100 a new player has, the
    // first sale buys the cheapest upgrade, and it takes that sale: none is bought before it.
    const ConfigItem& first = config.GetUpgradeConfigs(1);
    // With 90 * 2 = 180 gold from the first load on top of 100, the cheapest price has to lie from
    // 101 to 280.
    int cheapest =
        std::min({first.sawBlades, first.rotateSpeed, first.sawSize, first.carCapacity, first.carSpeed});
    EXPECT_LE(cheapest, 100 + 90 * 2);
    EXPECT_GT(cheapest, 100);

    const std::set<std::string> plants = {"Grass",     "Flower",  "Bush",   "Corn",
                                          "Sunflower", "Pumpkin", "Cactus", "Bamboo"};
    ASSERT_EQ(data.configLevels.size(), 32u);
    for (int id = 1; id <= 32; ++id) {
        const ConfigLevel& row = config.GetConfigLevel(id);
        // As with the levels, this catches a gap in the ids that the fallback row would hide.
        ASSERT_EQ(row.id, id);
        char res[32];
        // Ids are padded to two digits: 7 gives "Level/Island07" and 32 gives "Level/Island32".
        std::snprintf(res, sizeof res, "Level/Island%02d", id);
        EXPECT_EQ(row.levelRes, res);
        for (int kind = 1; kind <= 5; ++kind) {
            EXPECT_TRUE(plants.count(row.RockRes(kind))) << row.RockRes(kind);
            // The drop is named after its plant, so Corn has to be paired with CornDrop in the
            // same slot.
            EXPECT_EQ(row.GemRes(kind), row.RockRes(kind) + "Drop");
        }
    }
}

TEST(ConfigManager, AMissingTableIsFatalAndNamesTheFile) {
    TempDir assets;
    auto base = Resources::BaseDir();
    Resources::SetBaseDir(assets.path());
    {
        // The engine comes first because a failed load is reported to it. The inner scope ends
        // both objects before the base directory is restored.
        Engine engine;
        ConfigManager config;
        EXPECT_FALSE(config.IsLoaded());
        EXPECT_NE(engine.fatalError().find("config.json"), std::string::npos) << engine.fatalError();
        // An empty table has no last row to fall back to either, so both lookups have to answer
        // with default values.
        EXPECT_EQ(config.GetUpgradeConfigs(1).level, 0) << "an empty row, not a crash";
        EXPECT_EQ(config.GetConfigLevel(1).levelRes, "");
    }
    Resources::SetBaseDir(base);
}

TEST(ConfigManagerProgram, ABrokenTableStopsTheGameBeforeTheMainSceneWithCodeTwo) {
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"{\"configItems\": [\n  {\"id\": 1,, }\n]}",
         "config.json: 2:12: syntax error while parsing object key"},
        {"", "config.json: 1:1:"},
        {R"({"configItems":[],"configLevels":[{"id":1,"levelRes":"Level/Island01"}]})",
         "config.json: \"configItems\": expected a list with at least one upgrade row"},
        {R"({"configItems":[{"id":1,"level":1}]})",
         "config.json: \"configLevels\": expected a list with at least one island row"},
        {R"({"configItems":[{"id":1,"level":"1"}],"configLevels":[{"id":1,"levelRes":"L"}]})",
         "config.json: configItems[0].level: expected an integer"},
        {R"({"configItems":[{"level":1}],"configLevels":[{"id":1,"RockRes1":"Grass"}]})",
         "config.json: configLevels[0].levelRes: expected the island's template path"},
    };
    for (const Case& c : cases) {
        TempDir data, overlay;
        WriteFile(overlay.path() / "config.json", c.text);
        RunResult r = RunHarvester({"--headless", "--data-dir", data.str(), "--assets", overlay.str(),
                                    "--frames", "10", "--state-json"});
        // The broken table is met in a separate process, so the exit code and both output streams
        // can be checked as a player's launch would produce them.
        EXPECT_EQ(r.exitCode, 2) << c.text;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << "expected '" << c.message << "' in: " << r.err;
        EXPECT_EQ(r.out.find("MainScene"), std::string::npos) << r.out;
        // Besides the short message, the full path has to appear, which tells which of several
        // asset directories held the broken table.
        EXPECT_NE(r.err.find((overlay.path() / "config.json").string()), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace hi::test
