// Damaged preference files: each is moved aside untouched, the backup (if any) takes its
// place, and the game starts with what could be saved. A file that cannot be reached (a full
// disk, no permission to read it) is not damaged: it stays where it is and the game stops.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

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

// A start ended between moving a damaged store aside and putting the backup's copy in its
// place: the next start finishes the restore instead of beginning an empty store.
TEST_F(PrefsRecoveryTest, ARestoreCutShortIsFinishedByTheNextStart) {
    TempDir dir;
    MakeStore(dir.path(), true);
    const fs::path file = dir.path() / PrefsStore::kFileName;
    fs::rename(file, dir.path() / "prefs.sqlite3.damaged-20270103-000000");
    fs::copy_file(dir.path() / PrefsStore::kBackupName, dir.path() / "prefs.sqlite3.restore");

    std::string error;
    {
        auto prefs = PrefsStore::OpenDir(dir.path(), &error);
        ASSERT_TRUE(prefs) << error;
        EXPECT_EQ(prefs->GetInt("StageLevel", 1), 6) << "the backup's progress, not a new player's";
        prefs->TakeBackup();  // as the game does once its records are read
    }
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.sqlite3.restore"));
    // The backup, looked at as a store of its own, still holds the progress.
    TempDir other;
    fs::copy_file(dir.path() / PrefsStore::kBackupName, other.path() / PrefsStore::kFileName);
    auto backup = PrefsStore::OpenDir(other.path(), &error);
    ASSERT_TRUE(backup) << error;
    EXPECT_EQ(backup->GetInt("StageLevel", 1), 6);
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

// The saved files of a data folder, each with its size and a digest of its bytes, to see that
// a run left every one as it was. The log and the lock are the running game's own; SQLite's
// side files come and go with its connections.
std::map<std::string, std::string> Files(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name == "harvester.log" || name == "harvester.lock" || name.ends_with("-wal") ||
            name.ends_with("-shm"))
            continue;
        const fs::perms mode = fs::status(e.path()).permissions();
        fs::permissions(e.path(), fs::perms::owner_read, fs::perm_options::add);
        const std::string bytes = ReadBytes(e.path());
        fs::permissions(e.path(), mode);
        files[name] = std::to_string(bytes.size()) + " bytes, digest " +
                      std::to_string(std::hash<std::string>{}(bytes));
    }
    return files;
}

// A shell prefix under which `file` (mode 000) cannot be read. Root reads any file, so as root
// the game runs without the capabilities that let it; nullopt when that cannot be arranged.
std::optional<std::string> UnreadablePrefix(const fs::path& file) {
    fs::permissions(file, fs::perms::none);
    const std::string prefix =
        geteuid() == 0 ? "setpriv --bounding-set -dac_override,-dac_read_search " : std::string();
    // The prefix must run a program (setpriv may be missing or not allowed) that cannot read it.
    const std::string runs = prefix + "true >/dev/null 2>&1";
    const std::string reads = prefix + "cat '" + file.string() + "' >/dev/null 2>&1";
    if (std::system(runs.c_str()) != 0 || std::system(reads.c_str()) == 0) return std::nullopt;
    return prefix;
}

// A store that cannot be reached (read, or written at all) leaves every file as it is: the
// game stops with exit code 2 and says what to do, and once the cause is gone the same files
// start with the progress they held.
TEST(PrefsRecoveryProgram, AStoreThatCannotBeReachedIsLeftAsItIsAndTheGameStops) {
    enum class Cause { FullDisk, UnreadableStore, DamagedStoreUnreadableBackup };
    struct Case {
        const char* name;
        Cause cause;
        const char* advice;
    } cases[] = {
        {"files cannot grow past 16 KB, as on a full disk", Cause::FullDisk, "free some disk space"},
        {"the store may not be read", Cause::UnreadableStore, "may read and write it"},
        {"the store is damaged and its backup may not be read", Cause::DamagedStoreUnreadableBackup,
         "may read and write it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        Log::SetConsole(false);
        MakeStore(data.path(), true);
        Log::SetConsole(true);
        const fs::path file = data.path() / PrefsStore::kFileName;
        const fs::path backup = data.path() / PrefsStore::kBackupName;
        fs::path unreachable = file;
        std::string prefix;
        if (c.cause == Cause::FullDisk) {
            prefix = "trap '' XFSZ; ulimit -f 16; ";
        } else {
            if (c.cause == Cause::DamagedStoreUnreadableBackup) {
                WriteBytes(file, std::string(8192, 'Z'));
                unreachable = backup;
            }
            std::optional<std::string> unreadable = UnreadablePrefix(unreachable);
            if (!unreadable)
                GTEST_SKIP() << "cannot make a file unreadable here: as root, setpriv (util-linux) must be "
                                "able to drop the capabilities that read any file";
            prefix = *unreadable;
        }
        const auto before = Files(data.path());

        RunResult r = RunHarvesterAfter(prefix, {"--headless", "--data-dir", data.str(), "--frames", "5"});
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find("harvester: " + unreachable.string()), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("every file is left as it is"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.advice), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("moved to"), std::string::npos) << r.err;
        EXPECT_EQ(Files(data.path()), before) << "no file moved, replaced or changed";
        EXPECT_TRUE(MovedAside(data.path()).empty());
        fs::permissions(unreachable, fs::perms::owner_read | fs::perms::owner_write);

        // The cause gone, the progress is there (from the backup when the store was damaged).
        RunResult again = RunHarvester({"--headless", "--data-dir", data.str(), "--frames", "5"});
        EXPECT_EQ(again.exitCode, 0) << again.err;
        std::string error;
        auto prefs = PrefsStore::OpenDir(data.path(), &error);
        ASSERT_TRUE(prefs) << error;
        EXPECT_EQ(prefs->GetInt("StageLevel", 1), 6);
    }
}

// The same with a real full disk: a small file system of its own, mounted where only the test
// sees it (this needs the right to mount, as root on a machine of one's own).
TEST(PrefsRecoveryProgram, AFullDiskAtStartLeavesTheStoreAsItIs) {
    if (std::system("unshare -m sh -c 'mount -t tmpfs -o size=64k tmpfs /mnt' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no right to mount a file system here (unshare -m and mount need root with "
                        "CAP_SYS_ADMIN); the full disk is tried with a file size limit instead";
    TempDir work;
    const fs::path save = work.path() / "save", disk = work.path() / "disk", after = work.path() / "after";
    fs::create_directories(save);
    fs::create_directories(disk);
    fs::create_directories(after);
    Log::SetConsole(false);
    MakeStore(save, true);
    Log::SetConsole(true);
    const auto before = Files(save);
    // The folder's files on a 1 MB disk filled up to its last 16 KB: room for the log and the
    // lock, not for the store's shared-memory index. What the disk holds after the run is
    // copied out before the mount goes away.
    const std::string d = "\"" + disk.string() + "\"";
    const std::string script =
        "mount -t tmpfs -o size=1m tmpfs " + d + " && cp -a \"" + save.string() + "\"/. " + d +
        "/ && dd if=/dev/zero of=" + d + "/room bs=1k count=16 2>/dev/null && { dd if=/dev/zero of=" + d +
        "/fill bs=4k 2>/dev/null; true; } && rm " + d + "/room && \"$0\" \"$@\"; code=$?; rm -f " + d +
        "/fill; cp -a " + d + "/. \"" + after.string() + "\"/; exit $code";
    RunResult r = RunHarvesterAfter("unshare -m sh -c '" + script + "' ",
                                    {"--headless", "--data-dir", disk.string(), "--frames", "5"});
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("every file is left as it is: free some disk space"), std::string::npos) << r.err;
    EXPECT_EQ(Files(after), before);
    EXPECT_TRUE(MovedAside(after).empty());
}

}  // namespace
}  // namespace hi::test
