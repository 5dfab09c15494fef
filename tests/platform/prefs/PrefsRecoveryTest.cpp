// Damaged preference files: each is moved aside untouched, the backup (if any) takes its
// place, and the game starts with what could be saved.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <sqlite3.h>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "support/RunHarvester.h"

namespace hi::test {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<fs::path> MovedAside(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("prefs.sqlite3.damaged-")) found.push_back(e.path());
    return found;
}

// A data folder whose store holds StageLevel 6 and whose backup holds it too (when asked).
void MakeStore(const fs::path& dir, bool withBackup) {
    std::string error;
    {
        auto prefs = PrefsStore::OpenDir(dir, &error);
        ASSERT_TRUE(prefs) << error;
        prefs->SetInt("StageLevel", 6);
        prefs->SetString("LevelInfo", std::string(3000, 'x'));  // a few pages, so damage can hit data
    }
    if (withBackup) {
        auto prefs = PrefsStore::OpenDir(dir, &error);  // a clean start copies the file
        ASSERT_TRUE(prefs) << error;
        ASSERT_TRUE(prefs->TakeBackup());
    } else {
        fs::remove(dir / PrefsStore::kBackupName);
    }
}

struct Damage {
    const char* name;
    std::function<std::string(std::string)> apply;
};

const Damage kDamages[] = {
    {"empty file", [](std::string) { return std::string(); }},
    {"garbage header", [](std::string b) { return b.replace(0, 100, std::string(100, '#')); }},
    {"truncated file", [](std::string b) { return b.substr(0, 4096 + 1500); }},
    {"page overwritten", [](std::string b) { return b.replace(4096, 4096, std::string(4096, '\xA5')); }},
};

class PrefsRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override { Log::SetConsole(true); }
};

TEST_F(PrefsRecoveryTest, ADamagedFileIsMovedAsideAndTheBackupRestored) {
    for (bool withBackup : {true, false}) {
        for (const Damage& d : kDamages) {
            SCOPED_TRACE(std::string(d.name) + (withBackup ? ", with backup" : ", without backup"));
            TempDir dir;
            MakeStore(dir.path(), withBackup);
            auto file = dir.path() / PrefsStore::kFileName;
            std::string damaged = d.apply(ReadBytes(file));
            WriteBytes(file, damaged);

            std::string error;
            auto prefs = PrefsStore::OpenDir(dir.path(), &error);
            ASSERT_TRUE(prefs) << error;
            EXPECT_EQ(prefs->IntegrityCheck(), "ok");
            EXPECT_EQ(prefs->GetInt("StageLevel", 1), withBackup ? 6 : 1);
            EXPECT_TRUE(prefs->SetInt("StageLevel", 7));

            auto aside = MovedAside(dir.path());
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(ReadBytes(aside[0]), damaged) << "the damaged file is kept as it was";
            // A start that had to recover does not replace the last good backup.
            EXPECT_EQ(fs::exists(dir.path() / PrefsStore::kBackupName), withBackup);
        }
    }
}

// A sound SQLite file that holds no prefs table of ours is no store of this game: it is
// moved aside and the backup restored, never taken for a new player's empty store.
TEST_F(PrefsRecoveryTest, ASoundFileWithoutOurTableIsDamagedNotANewPlayer) {
    const char* kSchemas[] = {
        "DROP TABLE prefs",                                     // our file, its table gone
        "DROP TABLE prefs; CREATE TABLE prefs(k TEXT, v ANY)",  // a table of that name, not ours
        "DROP TABLE prefs; CREATE TABLE settings(key, value); PRAGMA application_id = 0",  // another tool's
    };
    for (const char* sql : kSchemas) {
        SCOPED_TRACE(sql);
        TempDir dir;
        MakeStore(dir.path(), true);
        auto file = dir.path() / PrefsStore::kFileName;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
        std::string error;
        auto prefs = PrefsStore::OpenDir(dir.path(), &error);
        ASSERT_TRUE(prefs) << error;
        EXPECT_EQ(prefs->GetInt("StageLevel", 1), 6) << "the backup's progress, not a new player's";
        EXPECT_EQ(MovedAside(dir.path()).size(), 1u);
    }
}

// A store another program holds locked for longer than the wait is left alone (the game
// refuses to start), never called damaged and moved aside.
TEST_F(PrefsRecoveryTest, AStoreKeptLockedByAnotherProgramIsNotDamaged) {
    TempDir dir;
    MakeStore(dir.path(), true);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / PrefsStore::kFileName).c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(holder);
    std::string error;
    EXPECT_FALSE(PrefsStore::OpenDir(dir.path(), &error));
    EXPECT_NE(error.find("locked"), std::string::npos) << error;
    EXPECT_TRUE(MovedAside(dir.path()).empty()) << error;
    sqlite3_close(holder);
    auto prefs = PrefsStore::OpenDir(dir.path(), &error);
    ASSERT_TRUE(prefs) << error;
    EXPECT_EQ(prefs->GetInt("StageLevel", 1), 6);
}

TEST_F(PrefsRecoveryTest, ASecondDamageKeepsTheFirstDamagedFileToo) {
    TempDir dir;
    MakeStore(dir.path(), true);
    auto file = dir.path() / PrefsStore::kFileName;
    for (int round = 0; round < 2; ++round) {
        WriteBytes(file, "not a database at all");
        std::string error;
        ASSERT_TRUE(PrefsStore::OpenDir(dir.path(), &error)) << error;
    }
    EXPECT_EQ(MovedAside(dir.path()).size(), 2u);
}

TEST(PrefsRecoveryProgram, TheGameStartsFromTheBackupAndLogsBothFiles) {
    TempDir data;
    Log::SetConsole(false);
    MakeStore(data.path(), true);
    Log::SetConsole(true);
    auto file = data.path() / PrefsStore::kFileName;
    WriteBytes(file, std::string(8192, 'Z'));

    RunResult r = RunHarvester({"--headless", "--data-dir", data.str(), "--frames", "5"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto aside = MovedAside(data.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(r.err.find(file.string() + " is damaged"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(aside[0].string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find((data.path() / PrefsStore::kBackupName).string()), std::string::npos) << r.err;
}

}  // namespace
}  // namespace hi::test
