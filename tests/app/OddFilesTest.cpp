// Files the game is pointed at that are not what they should be: FIFOs, devices, folders,
// files too large to read, system files that fail to read, links inside the data folder, and
// outputs named over the player's save. Each is refused at once with its name, never waited on,
// and nothing the game keeps is written through a link.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/prefs/PrefsStore.h"
#include "support/RunHarvester.h"

namespace hi::test {
namespace {

namespace fs = std::filesystem;

// Long enough for any refusal; a run that waits on a FIFO is killed here and fails its case.
constexpr double kRefusalSeconds = 60;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void MakeFifo(const fs::path& p) {
    ASSERT_EQ(mkfifo(p.c_str(), 0644), 0) << p;
}

// A file that says it holds `bytes` without taking the disk space.
void MakeSparse(const fs::path& p, std::uintmax_t bytes) {
    std::ofstream(p) << "{}";
    fs::resize_file(p, bytes);
}

// A data folder holding a save, made by a short run.
void MakeSave(const TempDir& data) {
    RunResult r = RunHarvester({"--headless", "--data-dir", data.str(), "--frames", "5"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(fs::exists(data.path() / PrefsStore::kFileName));
}

TEST(OddFiles, WhatIsNoRegularFileOrTooLargeIsRefusedAtOnceNamingTheFile) {
    TempDir data, other;
    const fs::path fifo = other.path() / "pipe";
    MakeFifo(fifo);
    const fs::path big = other.path() / "big.jsonl";
    MakeSparse(big, std::uintmax_t{300} << 20);
    const std::string d = data.str();
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {"a FIFO as the scenario",
         {"--script", fifo.string()},
         fifo.string() + ": cannot be read (is a FIFO"},
        {"a FIFO as the replay",
         {"--replay", fifo.string()},
         "--replay " + fifo.string() + ": cannot be read (is a FIFO"},
        {"a device as the replay",
         {"--replay", "/dev/zero"},
         "--replay /dev/zero: cannot be read (is a device"},
        {"a folder as the replay",
         {"--replay", other.str()},
         "--replay " + other.str() + ": cannot be read (is a folder"},
        {"a replay larger than any run",
         {"--replay", big.string()},
         "--replay " + big.string() + ": cannot be read (holds"},
        {"a scenario larger than any", {"--script", big.string()}, big.string() + ": cannot be read (holds"},
        {"a system file that fails to read",
         {"--script", "/proc/self/mem"},
         "/proc/self/mem: cannot be read ("},
        {"a FIFO as the report",
         {"--bot", "--report", fifo.string()},
         "--report " + fifo.string() + ": cannot write this file (is a FIFO"},
        {"a device as the report",
         {"--bot", "--report", "/dev/full"},
         "--report /dev/full: cannot write this file (is a device"},
        {"a FIFO as the recording",
         {"--record", fifo.string()},
         "--record " + fifo.string() + ": cannot be written (is a FIFO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {"--headless", "--data-dir", d, "--frames", "5"};
        if (c.args[0] == "--replay") args = {"--headless", "--data-dir", d};
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult r = RunHarvesterAfter("", args, kRefusalSeconds);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << "expected '" << c.message << "' in: " << r.err;
    }
}

TEST(OddFiles, TheDataFoldersRemoteValuesAreARegularFileOfSensibleSize) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::string message;
    } cases[] = {
        {"a FIFO", [](const fs::path& p) { MakeFifo(p); }, "remote.json: cannot be read (is a FIFO"},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "remote.json: cannot be read (is a symbolic link"},
        {"too large", [](const fs::path& p) { MakeSparse(p, std::uintmax_t{64} << 20); },
         "remote.json: cannot be read (holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir data;
        c.make(data.path() / "remote.json");
        RunResult r =
            RunHarvesterAfter("", {"--headless", "--data-dir", data.str(), "--frames", "5"}, kRefusalSeconds);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// Links planted where the game keeps its own files point at a file of the player's: the game
// never writes through them (the file keeps its bytes), and a link in the save's place stops
// the start rather than being taken for the save.
TEST(OddFiles, NoLinkInTheDataFolderIsFollowed) {
    struct Case {
        const char* name;
        int exitCode;
        std::string message;
    } cases[] = {
        {"harvester.log", 0, "logging to the console only"},
        {".write-test", 0, ""},
        {"harvester.lock", 2, "cannot make the lock file harvester.lock"},
        {PrefsStore::kFileName, 2, "prefs.sqlite3 is a symbolic link"},
        {PrefsStore::kBackupName, 2, "prefs.sqlite3.bak is a symbolic link"},
        {"prefs.sqlite3.restore", 2, "prefs.sqlite3.restore is a symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data, mine;
        const fs::path precious = mine.path() / "precious.txt";
        std::ofstream(precious) << "the player's own file";
        fs::create_symlink(precious, data.path() / c.name);
        RunResult r = RunHarvesterAfter(
            "", {"--headless", "--data-dir", data.str(), "--frames", "30", "--sdk", "ready-delay=0"},
            kRefusalSeconds);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_EQ(Slurp(precious), "the player's own file");
        if (!c.message.empty()) {
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        }
    }
}

TEST(OddFiles, TheReportAndTheRecordingNeverGoOverTheSave) {
    TempDir data, elsewhere;
    MakeSave(data);
    const fs::path store = data.path() / PrefsStore::kFileName;
    fs::create_symlink(store, elsewhere.path() / "link.csv");
    fs::create_hard_link(store, elsewhere.path() / "hard.csv");
    const std::string saved = Slurp(store);
    const std::string targets[] = {
        store.string(),
        (data.path() / PrefsStore::kBackupName).string(),
        store.string() + "-wal",
        (data.path() / ".." / data.path().filename() / PrefsStore::kFileName).string(),
        (elsewhere.path() / "link.csv").string(),
        (elsewhere.path() / "hard.csv").string(),
    };
    for (const std::string& target : targets) {
        for (const char* flag : {"--report", "--record"}) {
            SCOPED_TRACE(std::string(flag) + " " + target);
            std::vector<std::string> args = {"--headless", "--data-dir", data.str(), "--frames",
                                             "5",          flag,         target};
            if (std::string(flag) == "--report") args.push_back("--bot");
            RunResult r = RunHarvesterAfter("", args, kRefusalSeconds);
            EXPECT_EQ(r.exitCode, 2) << r.err;
            EXPECT_NE(r.err.find(std::string(flag) + " " + target + ": that is the game's save"),
                      std::string::npos)
                << r.err;
        }
    }
    EXPECT_EQ(Slurp(store), saved) << "the save kept its bytes";
    // A file of the same folder with another name is the player's to choose.
    RunResult ok = RunHarvesterAfter("",
                                     {"--headless", "--data-dir", data.str(), "--frames", "5", "--record",
                                      (data.path() / "run.replay").string()},
                                     kRefusalSeconds);
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
}

// The report on a disk that is full: the run says so and ends with exit code 1 (the save is on
// another disk and fine). A mount namespace of our own gives the small full disk.
TEST(FailuresAreTold, AReportThatCannotBeWrittenEndsTheRunWithCodeOne) {
    if (std::system("unshare -rm true >/dev/null 2>&1") != 0) GTEST_SKIP() << "no mount namespace here";
    TempDir data, disk;
    const std::string full =
        "unshare -rm sh -c 'mount -t tmpfs -o size=64k tmpfs \"$0\" && "
        "dd if=/dev/zero of=\"$0/fill\" bs=4k 2>/dev/null; exec \"$@\"' " +
        disk.str() + " ";
    const std::string report = (disk.path() / "report.csv").string();
    RunResult r = RunHarvesterAfter(
        full, {"--headless", "--data-dir", data.str(), "--bot", "--seconds", "2", "--report", report});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("--report " + report + ": cannot be written (No space left on device)"),
              std::string::npos)
        << r.err;
}

}  // namespace
}  // namespace hi::test
