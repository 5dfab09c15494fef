// The program under hostile conditions: signals, a second game on the same folder, saves that
// fail, a log file that cannot be opened, and SIGKILL in the middle of play.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include <sqlite3.h>

#include "config/ConfigManager.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/VirtualDisplay.h"
#include "support/RunHarvester.h"

namespace hi::test {
namespace {

namespace fs = std::filesystem;

// Waits at most `seconds` for `done`; false when it never came.
bool WaitFor(const std::function<bool()>& done, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The game has set up its data folder (its log file is made right after the lock is taken).
bool Started(const fs::path& data) {
    std::error_code ec;
    return fs::exists(data / "harvester.log", ec) && fs::exists(data / PrefsStore::kFileName, ec);
}

// The lines of `text` that hold `what`.
std::string LinesWith(const std::string& text, const std::string& what) {
    std::istringstream in(text);
    std::string found;
    for (std::string line; std::getline(in, line);)
        if (line.find(what) != std::string::npos) found += line + "\n";
    return found;
}

// The gold the running game has saved, read over a connection of the test's own (the store
// takes readers beside its writer); nullopt while there is none to read.
std::optional<double> SavedGold(const fs::path& data) {
    sqlite3* db = nullptr;
    std::optional<double> gold;
    if (sqlite3_open_v2((data / PrefsStore::kFileName).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        sqlite3_busy_timeout(db, 200);
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'Data_gold'", -1, &s, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            gold = sqlite3_column_double(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return gold;
}

TEST(Reliability, SigtermAndSigintEndALongRunPromptlyWithProgressCheckpointed) {
    // A closed terminal's SIGHUP ends the run the same way.
    for (int signo : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signo);
        TempDir data;
        RunningHarvester game(
            {"--headless", "--data-dir", data.str(), "--seconds", "1000000", "--bot", "--state-json"});
        ASSERT_TRUE(WaitFor([&] { return Started(data.path()); }, 20)) << game.Err();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        int status = game.SignalAndWait(signo, 5);
        ASSERT_NE(status, -1) << "still running 5 s after the signal";
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 0) << game.Err();
        EXPECT_NE(game.Err().find("stopped by signal " + std::to_string(signo)), std::string::npos);
        EXPECT_NE(game.Out().find("\"scene\""), std::string::npos) << "the state line is printed at the end";
        auto wal = data.path() / "prefs.sqlite3-wal";
        EXPECT_TRUE(!fs::exists(wal) || fs::file_size(wal) == 0) << "checkpointed on the way out";
    }
}

// The output's reader goes away (`harvester ... | head -1`): the first state line meets a
// broken pipe, and the run ends as a SIGTERM would, progress checkpointed, instead of dying
// of SIGPIPE mid-write.
TEST(Reliability, ABrokenOutputPipeEndsTheRunSavedInsteadOfKillingIt) {
    TempDir data;
    WriteFile(data.path() / "s.jsonl", "{\"at\":0.5,\"do\":\"state\"}\n");
    const std::string err = (data.path() / "err").string();
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        if (!freopen(err.c_str(), "w", stderr) || !freopen("/dev/null", "r", stdin)) _exit(127);
        // The script's state line comes at 0.5 s; the run would go on for days.
        execl(HI_HARVESTER_BIN, HI_HARVESTER_BIN, "--headless", "--data-dir", data.str().c_str(), "--script",
              (data.path() / "s.jsonl").c_str(), "--seconds", "1000000", "--bot",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[0]);  // no one reads: the first write breaks the pipe
    close(pipeEnds[1]);
    int status = 0;
    const bool ended = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 60);
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(ended) << "still running a minute after its output's reader went away";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(err);
    const std::string log((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(log.find("stopped by signal " + std::to_string(SIGPIPE)), std::string::npos) << log;
    auto wal = data.path() / "prefs.sqlite3-wal";
    EXPECT_TRUE(!fs::exists(wal) || fs::file_size(wal) == 0) << "checkpointed on the way out";
}

// The harness's own limit: a game that never ends fails the test that started it (here after
// two seconds) instead of hanging the suite until ctest's timeout.
TEST(Reliability, ARunThatNeverEndsIsKilledAtTheHarnessLimit) {
    TempDir data;
    RunResult r = RunHarvesterAfter("", {"--headless", "--data-dir", data.str(), "--seconds", "1000000"}, 2);
    EXPECT_EQ(r.exitCode, -1);
    EXPECT_NE(r.err.find("did not end within"), std::string::npos) << r.err;
}

// The window's frame loop ends on SIGTERM as the headless one does: saved, the state line
// printed, exit code 0.
TEST(Reliability, TheWindowsLoopEndsOnSigtermAsTheHeadlessOneDoes) {
    if (!HasVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir data;
    const fs::path pidFile = data.path() / "pid", codeFile = data.path() / "code";
    const fs::path out = data.path() / "out", err = data.path() / "err";
    // The game runs in the background inside the virtual display; its shell writes its process
    // id and, once it has ended, its exit code.
    const std::string inner = "'" + std::string(HI_HARVESTER_BIN) + "' --data-dir '" + data.str() +
                              "' --state-json >'" + out.string() + "' 2>'" + err.string() +
                              "' & echo \\$! >'" + pidFile.string() + "'; wait \\$!; echo \\$? >'" +
                              codeFile.string() + "'";
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1024x1280x24' sh -c \"" +
                            inner + "\" >/dev/null 2>&1 &";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto readFile = [](const fs::path& p) {
        std::ifstream in(p);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    ASSERT_TRUE(WaitFor([&] { return fs::exists(pidFile) && Started(data.path()); }, 60)) << readFile(err);
    const pid_t pid = std::stoi(readFile(pidFile));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(pid, SIGTERM);
    const bool ended = WaitFor([&] { return !readFile(codeFile).empty(); }, 30);
    if (!ended) kill(pid, SIGKILL);
    ASSERT_TRUE(ended) << "the window was still open 30 s after SIGTERM: " << readFile(err);
    EXPECT_EQ(std::stoi(readFile(codeFile)), 0) << readFile(err);
    EXPECT_NE(readFile(err).find("stopped by signal " + std::to_string(SIGTERM)), std::string::npos)
        << readFile(err);
    EXPECT_NE(readFile(out).find("\"scene\""), std::string::npos) << "the state line is printed at the end";
}

TEST(Reliability, ASecondGameOnTheSameDataDirectoryRefusesToStart) {
    TempDir data;
    RunningHarvester first({"--headless", "--data-dir", data.str(), "--seconds", "1000000"});
    ASSERT_TRUE(WaitFor([&] { return Started(data.path()); }, 20)) << first.Err();
    RunResult second = RunHarvester({"--headless", "--data-dir", data.str(), "--frames", "2"});
    EXPECT_EQ(second.exitCode, 2);
    EXPECT_NE(second.err.find("data directory " + data.str() + ": another game is running"),
              std::string::npos)
        << second.err;
    ASSERT_NE(first.SignalAndWait(SIGTERM, 5), -1);
    // Once the first has ended, the folder is free again.
    RunResult third = RunHarvester({"--headless", "--data-dir", data.str(), "--frames", "2"});
    EXPECT_EQ(third.exitCode, 0) << third.err;
}

TEST(Reliability, SavesThatFailAreLoggedOnceShownAndMakeTheExitCodeNonZero) {
    TempDir data;
    // Files may grow to 400 KB only: the store's log fills up during the first sale.
    RunResult r = RunHarvesterAfter("trap '' XFSZ; ulimit -f 400; ",
                                    {"--headless", "--data-dir", data.str(), "--seconds", "120", "--bot"});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("harvester: progress could not be saved"), std::string::npos) << r.err;
    EXPECT_EQ(Count(r.err, "not saved (disk I/O error)"), 1u) << r.err;
    EXPECT_EQ(Count(r.err, "save notice shown: Progress not saved: disk I/O error"), 1u) << r.err;
}

TEST(Reliability, ALogFileThatCannotBeOpenedFallsBackToTheConsole) {
    TempDir data;
    fs::create_directories(data.path() / "harvester.log");  // a folder in its place
    RunResult r = RunHarvester({"--headless", "--data-dir", data.str(), "--frames", "5"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Count(r.err, "logging to the console only"), 1u) << r.err;
    EXPECT_GE(Count(r.err, "[info]"), 1u) << "later lines still reach the console: " << r.err;
}

// A line is in the file within a second (a crash or a kill keeps it), an error at once.
TEST(Reliability, TheLogReachesItsFileWithinASecondAndAtOnceForAnError) {
    TempDir data;
    ASSERT_TRUE(Log::OpenFile(data.path()));
    auto text = [&] {
        std::ifstream in(data.path() / "harvester.log");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    Log::Error("an error line");
    EXPECT_NE(text().find("an error line"), std::string::npos);
    Log::Info("a quiet line");
    EXPECT_TRUE(WaitFor([&] { return text().find("a quiet line") != std::string::npos; }, 1.5))
        << "not flushed within a second";
}

TEST(Reliability, FlagsThatAreNotPlainDecimalsAndUnreadableScriptsAreBadInput) {
    TempDir data;
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--headless", "--frames", "0x10"}, "--frames: expected a whole number >= 0, got '0x10'"},
        {{"--headless", "--frames", " 2"}, "--frames: expected a whole number >= 0, got ' 2'"},
        {{"--headless", "--seconds", "+5"}, "--seconds: expected a number of seconds >= 0, got '+5'"},
        {{"--headless", "--seconds", "0x1p3"}, "--seconds: expected a number"},
        {{"--headless", "--seed", "1e3"}, "--seed: expected a whole number"},
        {{"--headless", "--today", " 2026-3-01"}, "--today: expected a date YYYY-MM-DD"},
        {{"--headless", "--today", "+202-03-01"}, "--today: expected a date YYYY-MM-DD"},
        {{"--headless", "--data-dir", data.str(), "--remote", "FarmSwitch=+1"}, "--remote FarmSwitch=+1"},
        {{"--headless", "--data-dir", data.str(), "--ads", "fill-rate= 1"}, "--ads fill-rate= 1"},
        {{"--headless", "--data-dir", data.str(), "--script", data.str()}, data.str() + ": cannot be read"},
    };
    for (const auto& c : cases) {
        RunResult r = RunHarvester(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << "expected '" << c.message << "' in: " << r.err;
    }
    RunResult unknown =
        RunHarvester({"--headless", "--data-dir", data.str(), "--frames", "2", "--remote", "Nope=1"});
    EXPECT_EQ(unknown.exitCode, 0) << unknown.err;
    EXPECT_EQ(Count(unknown.err, "--remote Nope=1: unknown key"), 1u) << unknown.err;
}

// What a save is worth in gold: the gold it holds and what its upgrade levels cost. The autopilot
// spends gold on upgrades, so gold alone may fall; the worth never does (a sale adds gold, a
// purchase turns gold into a level at its price, a video or a pick-up adds levels).
std::string TableText() {
    std::ifstream in(std::filesystem::path(HI_ASSETS_DIR) / "config.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

float SavedWorth(PrefsStore& prefs, const ConfigManager& config) {
    static const char* kLevels[] = {
        "Blade_CountLevel",   "Blade_RotateSpeedLevel", "Blade_SizeLevel",       "Car_CapacityLevel",
        "Car_MoveSpeedLevel", "Trolley_CapacityLevel",  "Trolley_MoveSpeedLevel"};
    double worth = prefs.GetFloat("Data_gold", 100);
    for (int kind = 0; kind < 7; ++kind) {
        int level = std::clamp(prefs.GetInt(kLevels[kind], 1), 1, 1000);
        for (int k = 1; k < level; ++k) {
            const ConfigItem& row = config.GetUpgradeConfigs(k);
            const int prices[] = {row.sawBlades, row.rotateSpeed, row.sawSize, row.carCapacity,
                                  row.carSpeed,  row.carCapacity, row.carSpeed};
            worth += std::max(0, prices[kind]);
        }
    }
    return static_cast<float>(worth);
}

// SIGKILL of the real game during autopilot play, again and again on one data folder: the
// store is sound after every kill and what it holds (its gold and what its upgrades cost) never goes back.
// Every other kill comes at a random moment; the others wait for the game to be paying out a sale (its saved
// gold rising) and land in the middle of it.
TEST(Reliability, KilledDuringPlayTheStoreStaysSoundAndGoldNeverGoesBack) {
    Log::SetConsole(false);
    ConfigData table;
    std::string tableError;
    ASSERT_TRUE(ConfigManager::Parse(TableText(), "config.json", table, &tableError)) << tableError;
    const ConfigManager config(table);
    TempDir data;
    std::mt19937 rng(20261224);
    std::uniform_int_distribution<int> delayMs(100, 1000), midSaleMs(0, 5);
    float gold = 100, worth = SavedWorth(*PrefsStore::OpenInMemory(), config);
    int kills = 0, midSale = 0;
    for (int round = 0; round < 52; ++round) {
        RunningHarvester game({"--headless", "--data-dir", data.str(), "--seconds", "1000000", "--bot",
                               "--seed", std::to_string(round)});
        ASSERT_TRUE(WaitFor([&] { return Started(data.path()); }, 20)) << game.Err();
        if (round % 2 == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        } else if (WaitFor([&] { return SavedGold(data.path()).value_or(0) > gold; }, 30)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(midSaleMs(rng)));
            ++midSale;
        }
        int status = game.SignalAndWait(SIGKILL, 5);
        ASSERT_NE(status, -1) << "round " << round;
        // Only a game that was still running when the signal came counts as killed.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the game ended by itself (status " << status << "): " << game.Err();
        ++kills;
        std::string error;
        auto prefs = PrefsStore::OpenDir(data.path(), &error);
        ASSERT_TRUE(prefs) << error;
        ASSERT_EQ(prefs->IntegrityCheck(), "ok") << "round " << round;
        const float storedWorth = SavedWorth(*prefs, config);
        ASSERT_GE(storedWorth, worth) << "round " << round << ": progress went back";
        worth = storedWorth;
        gold = prefs->GetFloat("Data_gold", 100);
        prefs.reset();
        for (const auto& e : fs::directory_iterator(data.path()))
            ASSERT_FALSE(e.path().filename().string().starts_with("prefs.sqlite3.damaged-"))
                << "round " << round
                << ": the store was found damaged: " << LinesWith(game.Err(), "is damaged");
        fs::remove(data.path() / "harvester.log");  // the next start is seen by its new log
    }
    EXPECT_GE(kills, 50);
    EXPECT_GE(midSale, 20) << "kills that landed while a sale was being paid out";
    Log::SetConsole(true);
}

}  // namespace
}  // namespace hi::test
