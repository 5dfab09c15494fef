#pragma once
// Running a program inside a virtual display for the window's tests.

#include <string>

namespace hi::test {

// xvfb-run is installed.
bool HasVirtualDisplay();
// Runs `command` (already quoted) under xvfb-run with a 1024 x 1280 screen, output to
// `logFile`; returns the exit code, and the output in `output`.
int RunInVirtualDisplay(const std::string& command, const std::string& logFile, std::string& output);

}  // namespace hi::test
