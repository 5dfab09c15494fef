// A store survives its program being killed at any moment: the database stays sound and
// keeps every set that had returned (and at most the one in flight).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "support/RunHarvester.h"

namespace hi::test {
namespace {

struct Killed {
    int lastPrinted = -1;  // -1: killed before its first set returned
    int status = 0;
};

// Starts the writer on `dir`, kills it `delayUs` after its start (or, with `afterFirstSet`,
// after its first printed value), and returns the last value it printed.
Killed RunAndKill(const std::string& dir, int delayUs, bool afterFirstSet) {
    int out[2];
    if (pipe(out) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(HI_PREFS_WRITER_BIN, HI_PREFS_WRITER_BIN, dir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[65536];
    if (afterFirstSet) {
        for (ssize_t n; text.find('\n') == std::string::npos && (n = read(out[0], buf, sizeof buf)) > 0;)
            text.append(buf, static_cast<std::size_t>(n));
    }
    usleep(static_cast<useconds_t>(delayUs));
    kill(pid, SIGKILL);
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    Killed k;
    waitpid(pid, &k.status, 0);
    // Only whole lines count: a value is printed after its set returned.
    auto end = text.rfind('\n');
    if (end != std::string::npos) {
        auto start = text.rfind('\n', end == 0 ? 0 : end - 1);
        start = (start == std::string::npos || start == end) ? 0 : start + 1;
        k.lastPrinted = std::stoi(text.substr(start, end - start));
    }
    return k;
}

TEST(PrefsCrash, KilledWritersNeverLoseACommittedValueNorDamageTheFile) {
    Log::SetConsole(false);
    TempDir dir;
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> delay(0, 10000);
    int known = 0;              // the value the store must hold at least
    int killsWhileWriting = 0;  // kills after which the store held more than before
    for (int round = 0; round < 220; ++round) {
        // Every other kill lands while the writer is busy writing; the others anywhere from
        // its start on, opening the store included.
        const int before = known;
        Killed k = RunAndKill(dir.str(), delay(rng), round % 2 == 0);
        ASSERT_TRUE(WIFSIGNALED(k.status) && WTERMSIG(k.status) == SIGKILL)
            << "round " << round << " status " << k.status;
        if (k.lastPrinted >= 0) {
            ASSERT_GE(k.lastPrinted, known);
            known = k.lastPrinted;
        }
        std::string error;
        auto prefs = PrefsStore::OpenDir(dir.path(), &error);
        ASSERT_TRUE(prefs) << error;
        ASSERT_EQ(prefs->IntegrityCheck(), "ok") << "round " << round;
        int stored = prefs->GetInt("counter", 0);
        ASSERT_GE(stored, known) << "round " << round;
        ASSERT_LE(stored, known + 1) << "round " << round;
        killsWhileWriting += stored > before;
        known = stored;
    }
    // Every round ended by SIGKILL (checked above); these kills hit a writer in mid-stream.
    EXPECT_GE(killsWhileWriting, 100) << "of 220 kills; the others hit the writer while it started";
    EXPECT_GT(known, 0);
    Log::SetConsole(true);
}

}  // namespace
}  // namespace hi::test
