#include "VirtualDisplay.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace hi::test {

bool HasVirtualDisplay() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

int RunInVirtualDisplay(const std::string& command, const std::string& logFile, std::string& output) {
    // Sanitizer builds: SDL's D-Bus session and Mesa keep a few allocations to the end that
    // are not ours; the child still checks everything but leaks.
    // The display's key goes beside the log: left to itself, xvfb-run makes a folder of its own
    // under /tmp for it, and a failure to remove that folder afterwards (exit code 5) would hide
    // the game's own exit code.
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -f '" + logFile +
                      ".xauth' -s '-screen 0 1024x1280x24' " + command + " >'" + logFile + "' 2>&1";
    int status = std::system(cmd.c_str());
    std::ifstream in(logFile);
    std::stringstream ss;
    ss << in.rdbuf();
    output = ss.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

}  // namespace hi::test
