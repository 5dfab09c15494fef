#pragma once
// The engine log: information and error lines to the console and `harvester.log`.

#include <filesystem>
#include <string_view>

namespace hi {

struct Log {
    // Adds the log file in `dataDir`; before this, lines go to the console only. A file that
    // cannot be opened leaves the console only, with one warning (false). Lines are flushed
    // at least once a second and at once for an error.
    static bool OpenFile(const std::filesystem::path& dataDir);
    static void Info(std::string_view message);
    static void Warn(std::string_view message);
    static void Error(std::string_view message);
    // Console output off (tests and benchmarks); the file, if open, still gets every line.
    static void SetConsole(bool on);
    static void Flush();
};

}  // namespace hi
