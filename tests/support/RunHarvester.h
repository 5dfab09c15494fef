#pragma once
// Runs the real `harvester` program, as a player or a script would, and collects its output.

#include <filesystem>
#include <string>
#include <vector>

namespace hi::test {

// A fresh, empty folder under the system's temporary folder, removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

struct RunResult {
    int exitCode = -1;
    std::string out;  // standard output (state lines)
    std::string err;  // standard error (log and messages)
    // The last line of standard output that starts with '{'.
    std::string LastState() const;
};

// How long one run may take before it is killed and its test fails (below ctest's limit, so
// a game that never ends fails the test that started it instead of hanging the suite).
inline constexpr double kRunLimitSeconds = 240;

// Runs harvester with `args` (each one argument), in `dataDir` if not empty.
RunResult RunHarvester(const std::vector<std::string>& args);
// The same after `shellPrefix` (sh commands such as "ulimit -f 400;") in the shell that starts it.
// A run still going after `limitSeconds` is killed: exit code -1 and a line saying so in `err`.
RunResult RunHarvesterAfter(const std::string& shellPrefix, const std::vector<std::string>& args,
                            double limitSeconds = kRunLimitSeconds);

// A harvester running in the background, for tests that signal or kill it.
class RunningHarvester {
public:
    explicit RunningHarvester(const std::vector<std::string>& args);
    ~RunningHarvester();  // kills it if still running
    int pid() const { return pid_; }
    // Sends `signo`; then waits at most `seconds` for the end. The wait status, or -1 when the
    // program did not end in time (it is killed then).
    int SignalAndWait(int signo, double seconds);
    // Output collected so far (files written by the program).
    std::string Err() const;
    std::string Out() const;

private:
    int pid_ = -1;
    TempDir* io_ = nullptr;
};

// Writes `text` to `path`, creating folders.
void WriteFile(const std::filesystem::path& path, const std::string& text);

// How many times `what` stands in `text` (log lines in a run's output, say).
std::size_t Count(const std::string& text, const std::string& what);

// The number after "key": in a one-line JSON object, or NaN.
double JsonNumber(const std::string& line, const std::string& key);
// The string after "key": in a one-line JSON object, or empty.
std::string JsonString(const std::string& line, const std::string& key);

}  // namespace hi::test
