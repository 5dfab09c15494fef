/*
 * Starts the harvester binary as a child process, sends its output to files in a temporary folder
 * and reads them back as text. One path goes through a shell, waits for the end or the time limit
 * and returns everything at once. The other execs the binary directly, so the stored pid is the
 * program's own and signals reach it, and its output can be read while it runs. The text helpers
 * search for plain patterns instead of parsing JSON.
 */
#include "RunHarvester.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace hi::test {
namespace {

std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A quote inside closes the string, adds an escaped one and reopens it: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'')
            q += "'\\''";
        else
            q.push_back(c);
    }
    return q + "'";
}

}  // namespace

std::string RunResult::LastState() const {
    std::string last, line;
    std::istringstream in(out);
    while (std::getline(in, line))
        if (!line.empty() && line[0] == '{') last = line;
    return last;
}

RunResult RunHarvester(const std::vector<std::string>& args) {
    return RunHarvesterAfter("", args);
}

// The prefix goes in unquoted so that the shell interprets it; the binary and the arguments are
// quoted.
RunResult RunHarvesterAfter(const std::string& shellPrefix, const std::vector<std::string>& args,
                            double limitSeconds) {
    TempDir io;
    std::string cmd = shellPrefix + Quote(HI_HARVESTER_BIN);
    for (const auto& a : args) {
        cmd += ' ';
        cmd += Quote(a);
    }
    cmd += " >";
    cmd += Quote((io.path() / "out").string());
    cmd += " 2>";
    cmd += Quote((io.path() / "err").string());
    cmd += " </dev/null";
    // The shell leads its own process group, so a run past its limit goes with all it started.
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        // Reached only when exec fails; _exit leaves the stdio buffers copied from the parent
        // unflushed.
        _exit(127);
    }
    int status = 0;
    bool ended = false;
    for (double waited = 0; pid > 0 && waited < limitSeconds; waited += 0.01) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            break;
        }
        usleep(10000);
    }
    if (pid > 0 && !ended) {
        // The negative pid signals the whole group; the wait then reaps the shell.
        kill(-pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    RunResult r;
    // Death by signal 9 becomes 137, the number a shell reports.
    r.exitCode = !ended ? -1 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = Slurp(io.path() / "out");
    r.err = Slurp(io.path() / "err");
    if (!ended)
        r.err += "\nRunHarvester: harvester did not end within " + std::to_string(limitSeconds) +
                 " s and was killed\n";
    return r;
}

RunningHarvester::RunningHarvester(const std::vector<std::string>& args) : io_(new TempDir) {
    std::string out = (io_->path() / "out").string(), err = (io_->path() / "err").string();
    std::vector<std::string> argv = {HI_HARVESTER_BIN};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = fork();
    if (pid_ == 0) {
        std::vector<char*> raw;
        for (auto& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr) ||
            !freopen("/dev/null", "r", stdin))
            _exit(127);
        execv(HI_HARVESTER_BIN, raw.data());
        _exit(127);
    }
}

RunningHarvester::~RunningHarvester() {
    // SignalAndWait leaves -1 here after reaping, and kill on -1 would signal every process it
    // may.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    delete io_;
}

int RunningHarvester::SignalAndWait(int signo, double seconds) {
    if (pid_ <= 0) return -1;
    kill(pid_, signo);
    int status = 0;
    for (double waited = 0; waited < seconds; waited += 0.01) {
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // Already reaped: the system may give this pid to another process.
            pid_ = -1;
            return status;
        }
        usleep(10000);
    }
    return -1;  // the destructor kills it
}

std::string RunningHarvester::Err() const {
    return Slurp(io_->path() / "err");
}
std::string RunningHarvester::Out() const {
    return Slurp(io_->path() / "out");
}

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("hi-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes here, so a program started next reads the full text.
    std::ofstream(path) << text;
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    // Stepping by one counts overlaps: "aa" stands twice in "aaa".
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

double JsonNumber(const std::string& line, const std::string& key) {
    auto pos = line.find("\"" + key + "\":");
    if (pos == std::string::npos) return std::nan("");
    // The 3 skips two quotes and the colon; a value such as true parses nothing and gives NaN.
    const char* start = line.c_str() + pos + key.size() + 3;
    char* end = nullptr;
    double v = std::strtod(start, &end);
    return end == start ? std::nan("") : v;
}

std::string JsonString(const std::string& line, const std::string& key) {
    auto pos = line.find("\"" + key + "\":\"");
    if (pos == std::string::npos) return {};
    // The 4 also skips the opening quote; the value ends at the next quote, with no escapes
    // decoded.
    auto start = pos + key.size() + 4;
    return line.substr(start, line.find('"', start) - start);
}

}  // namespace hi::test
