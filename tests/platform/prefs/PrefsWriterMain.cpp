// Test helper: counts up under the key "counter" in the store of the folder given, one
// committed set at a time, and prints each value once its set has returned.
//   hi_prefs_writer DATA_DIR

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hi_prefs_writer DATA_DIR\n");
        return 2;
    }
    hi::Log::SetConsole(false);
    std::string error;
    auto prefs = hi::PrefsStore::OpenDir(argv[1], &error);
    if (!prefs) {
        std::fprintf(stderr, "hi_prefs_writer: %s\n", error.c_str());
        return 2;
    }
    for (int value = prefs->GetInt("counter", 0) + 1;; ++value) {
        if (!prefs->SetInt("counter", value)) return 1;
        // Unbuffered, so that every printed value reached the parent before a kill.
        std::string line = std::to_string(value) + "\n";
        if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
    }
}
