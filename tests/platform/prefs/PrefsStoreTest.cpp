// The preference store: typed values by key with defaults, the file's schema, and the
// backup kept beside it.

#include "platform/prefs/PrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>

#include "platform/log/Log.h"
#include "support/RunHarvester.h"

namespace hi::test {
namespace {

std::unique_ptr<PrefsStore> OpenIn(const TempDir& dir) {
    std::string error;
    auto store = PrefsStore::OpenDir(dir.path(), &error);
    EXPECT_TRUE(store) << error;
    return store;
}

// Runs SQL on the file behind the store's back, as another program (or a fault) would.
std::string RawQuery(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    std::string result;
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int n, char** values, char**) {
            auto& s = *static_cast<std::string*>(out);
            for (int i = 0; i < n; ++i)
                s += (s.empty() ? "" : "|") + std::string(values[i] ? values[i] : "NULL");
            return 0;
        },
        &result, nullptr);
    sqlite3_close(db);
    return result;
}

class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override { Log::SetConsole(true); }
    TempDir dir;
};

TEST_F(PrefsStoreTest, StoresIntegersFloatsAndStringsAndReadsThemBackAfterReopening) {
    {
        auto prefs = OpenIn(dir);
        EXPECT_TRUE(prefs->SetInt("StageLevel", 7));
        EXPECT_TRUE(prefs->SetFloat("Data_gold", 102.5f));
        EXPECT_TRUE(prefs->SetString("IsNewUser", "no"));
        EXPECT_TRUE(prefs->SetInt("StageLevel", 8));  // replaces
    }
    auto prefs = OpenIn(dir);
    EXPECT_EQ(prefs->GetInt("StageLevel", 1), 8);
    EXPECT_EQ(prefs->GetFloat("Data_gold", 100), 102.5f);
    EXPECT_EQ(prefs->GetString("IsNewUser", "yes"), "no");
    EXPECT_EQ(prefs->GetInt("Absent", 42), 42);
    EXPECT_EQ(prefs->GetFloat("Absent", 1.5f), 1.5f);
    EXPECT_EQ(prefs->GetString("Absent", "fallback"), "fallback");
}

TEST_F(PrefsStoreTest, AValueOfAnotherTypeReadsAsTheDefault) {
    auto prefs = OpenIn(dir);
    prefs->SetString("AsString", "12");
    prefs->SetInt("AsInt", 12);
    prefs->SetFloat("AsFloat", 12.0f);
    EXPECT_EQ(prefs->GetInt("AsString", -1), -1);
    EXPECT_EQ(prefs->GetInt("AsFloat", -1), 12);  // a whole number, whichever way it was written
    EXPECT_EQ(prefs->GetFloat("AsInt", -1), -1);
    EXPECT_EQ(prefs->GetFloat("AsString", -1), -1);
    EXPECT_EQ(prefs->GetString("AsInt", "d"), "d");
    EXPECT_EQ(prefs->GetString("AsFloat", "d"), "d");
}

// A purchase's price and what it bought are written as one: another reader of the file sees
// neither until the outermost group ends, then both.
TEST_F(PrefsStoreTest, SetsOfAGroupReachTheFileTogetherWhenTheOutermostGroupEnds) {
    auto prefs = OpenIn(dir);
    auto file = dir.path() / PrefsStore::kFileName;
    auto onFile = [&] {
        return RawQuery(file, "SELECT key FROM prefs WHERE key IN ('Gold','Level') ORDER BY key");
    };
    prefs->BeginGroup();
    EXPECT_TRUE(prefs->SetFloat("Gold", 92));
    prefs->BeginGroup();
    EXPECT_TRUE(prefs->SetInt("Level", 2));
    prefs->EndGroup();
    EXPECT_EQ(onFile(), "") << "an inner group commits nothing";
    EXPECT_EQ(prefs->GetInt("Level", 1), 2) << "the store itself reads its own sets at once";
    prefs->EndGroup();
    EXPECT_EQ(onFile(), "Gold|Level");
    EXPECT_TRUE(prefs->SetInt("Level", 3));
    EXPECT_EQ(RawQuery(file, "SELECT value FROM prefs WHERE key = 'Level'"), "3")
        << "outside a group, at once";
}

TEST_F(PrefsStoreTest, RowsWhoseTypeAndValueDisagreeReadAsTheDefault) {
    { OpenIn(dir); }
    auto file = dir.path() / PrefsStore::kFileName;
    RawQuery(file,
             "INSERT INTO prefs VALUES ('textInt','int','12'), ('realInt','int',12.0), "
             "('bigInt','int',4294967296), ('intFloat','float',3), ('blobString','string',x'6869')");
    auto prefs = OpenIn(dir);
    EXPECT_EQ(prefs->GetInt("textInt", -1), -1);
    EXPECT_EQ(prefs->GetInt("realInt", -1), 12);  // other engines write whole numbers so
    EXPECT_EQ(prefs->GetInt("bigInt", -1), -1);   // outside 32 bits
    EXPECT_EQ(prefs->GetFloat("intFloat", -1), 3);
    EXPECT_EQ(prefs->GetString("blobString", "d"), "d");
    // The readers that keep such rows aside learn what is there and why it is unusable.
    std::string stored, why;
    std::int64_t n = 0;
    EXPECT_EQ(prefs->FindInt("textInt", n, &stored, &why), PrefsStore::Found::Unreadable);
    EXPECT_EQ(stored, "12");
    EXPECT_NE(why.find("holding text"), std::string::npos) << why;
    EXPECT_EQ(prefs->FindInt("missing", n, &stored, &why), PrefsStore::Found::Absent);
    std::string text;
    EXPECT_EQ(prefs->FindString("blobString", text, &stored, &why), PrefsStore::Found::Unreadable);
    EXPECT_EQ(stored, "hi");
}

TEST_F(PrefsStoreTest, FloatsReadBackBitForBit) {
    const float values[] = {0.1f,
                            102.5f,
                            1.0f / 3.0f,
                            2.4f * 90,
                            -0.0f,
                            1e-45f /* denormal */,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            16777217.0f};
    {
        auto prefs = OpenIn(dir);
        for (std::size_t i = 0; i < std::size(values); ++i)
            prefs->SetFloat("f" + std::to_string(i), values[i]);
    }
    auto prefs = OpenIn(dir);
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs->GetFloat("f" + std::to_string(i), 0)),
                  std::bit_cast<std::uint32_t>(values[i]))
            << values[i];
    EXPECT_FALSE(prefs->SetFloat("nan", std::nanf("")));
    EXPECT_FALSE(prefs->HasKey("nan"));
}

TEST_F(PrefsStoreTest, KeysAndTextAreDataNeverSql) {
    auto prefs = OpenIn(dir);
    const std::string key = "x'); DROP TABLE prefs; --";
    const std::string value = std::string("quote ' \" semicolon ; zero \0 byte 新用户", 37);
    ASSERT_TRUE(prefs->SetString(key, value));
    EXPECT_EQ(prefs->GetString(key, ""), value);
    EXPECT_TRUE(prefs->SetInt("after", 1));
    EXPECT_EQ(prefs->GetInt("after", 0), 1);
}

TEST_F(PrefsStoreTest, TheFileHasTheStrictSchemaWalJournalAndOurIds) {
    { OpenIn(dir); }
    auto file = dir.path() / PrefsStore::kFileName;
    EXPECT_EQ(RawQuery(file, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(RawQuery(file, "PRAGMA application_id"), std::to_string(0x48564953));
    EXPECT_EQ(RawQuery(file, "PRAGMA user_version"), "1");
    EXPECT_EQ(RawQuery(file, "SELECT strict FROM pragma_table_list WHERE name = 'prefs'"), "1");
    // The type column refuses anything but the three kinds.
    RawQuery(file, "INSERT INTO prefs VALUES ('bad', 'bool', 1)");
    EXPECT_EQ(RawQuery(file, "SELECT count(*) FROM prefs WHERE key = 'bad'"), "0");
}

TEST_F(PrefsStoreTest, ACleanStartKeepsOneBackupOfWhatItFound) {
    {
        auto prefs = OpenIn(dir);
        prefs->SetInt("StageLevel", 4);
    }
    auto prefs = OpenIn(dir);  // the second start copies what the first one left
    ASSERT_TRUE(prefs->TakeBackup());
    EXPECT_FALSE(prefs->TakeBackup());  // one backup a start
    prefs->SetInt("StageLevel", 5);
    auto backup = dir.path() / PrefsStore::kBackupName;
    ASSERT_TRUE(std::filesystem::exists(backup));
    EXPECT_EQ(RawQuery(backup, "SELECT value FROM prefs WHERE key = 'StageLevel'"), "4");
    EXPECT_EQ(RawQuery(backup, "PRAGMA integrity_check"), "ok");
}

TEST_F(PrefsStoreTest, ALongSessionOfSetsKeepsTheLogSmall) {
    auto prefs = OpenIn(dir);
    auto wal = dir.path() / "prefs.sqlite3-wal";
    // Each set adds a 4 KB page to the log. Sales of 90 drops with a pause between them, as
    // in play: the log is copied in the pauses and starts afresh (60 sales unchecked: 22 MB).
    int value = 0;
    for (int sale = 0; sale < 60; ++sale) {
        for (int drop = 0; drop < 90; ++drop) ASSERT_TRUE(prefs->SetInt("counter", ++value));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // How much the pauses save depends on when the checkpointing thread gets a core (a loaded
    // machine may give it none): only the writer's own cap below is a bound to rely on.
    EXPECT_LT(std::filesystem::file_size(wal), 18u << 20);
    // Sets without any pause: bounded too (6000 more unchecked: 24 MB).
    for (int i = 0; i < 6000; ++i) ASSERT_TRUE(prefs->SetInt("counter", ++value));
    EXPECT_LT(std::filesystem::file_size(wal), 18u << 20);
    EXPECT_EQ(prefs->GetInt("counter", 0), value);
    EXPECT_EQ(prefs->IntegrityCheck(), "ok");
}

TEST_F(PrefsStoreTest, AFileFromANewerGameIsLeftAloneAndRefused) {
    { OpenIn(dir); }
    auto file = dir.path() / PrefsStore::kFileName;
    RawQuery(file, "PRAGMA user_version = 9");
    std::string error;
    EXPECT_FALSE(PrefsStore::OpenDir(dir.path(), &error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find("newer version"), std::string::npos) << error;
    EXPECT_EQ(RawQuery(file, "PRAGMA user_version"), "9");
}

TEST_F(PrefsStoreTest, WritesAfterTheProgramStoreClosedFailWithoutHarm) {
    std::string error;
    ASSERT_TRUE(PrefsStore::Open(dir.path(), &error)) << error;
    PrefsStore* shared = PrefsStore::Shared();
    shared->SetInt("k", 1);
    PrefsStore::Close();
    EXPECT_FALSE(shared->SetInt("k", 2));
    EXPECT_EQ(shared->GetInt("k", -1), -1);
    // The checkpoint at close left nothing in the write-ahead log.
    auto wal = dir.path() / "prefs.sqlite3-wal";
    EXPECT_TRUE(!std::filesystem::exists(wal) || std::filesystem::file_size(wal) == 0);
}

TEST(PrefsStoreProgram, TheGameKeepsItsStoreInTheDataFolderAndCheckpointsAtExit) {
    TempDir data;
    for (int run = 0; run < 2; ++run) {
        RunResult r = RunHarvester({"--headless", "--data-dir", data.str(), "--frames", "3"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    // Looked at before anything else opens the file (closing it would remove the log).
    auto wal = data.path() / "prefs.sqlite3-wal";
    EXPECT_TRUE(!std::filesystem::exists(wal) || std::filesystem::file_size(wal) == 0);
    EXPECT_EQ(RawQuery(data.path() / PrefsStore::kFileName, "PRAGMA quick_check"), "ok");
    EXPECT_EQ(RawQuery(data.path() / PrefsStore::kBackupName, "PRAGMA quick_check"), "ok");
}

TEST(PrefsStoreProgram, AStoreThatCannotBeOpenedEndsTheProgramWithCodeTwo) {
    TempDir data;
    std::filesystem::create_directories(data.path() / PrefsStore::kFileName);  // a folder in its place
    RunResult r = RunHarvester({"--headless", "--data-dir", data.str(), "--frames", "2"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find((data.path() / PrefsStore::kFileName).string()), std::string::npos) << r.err;
}

}  // namespace
}  // namespace hi::test
