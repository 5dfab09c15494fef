#include "platform/system/StopSignals.h"

#include <atomic>
#include <csignal>

namespace hi {
namespace {

std::atomic<int> gSignal{0};

extern "C" void OnStopSignal(int signo) {
    // A second signal while the first is being handled ends the program the usual way.
    if (gSignal.exchange(signo) != 0) {
        std::signal(signo, SIG_DFL);
        std::raise(signo);
    }
}

}  // namespace

void StopSignals::Install() {
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_handler = &OnStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);
        return true;
    }();
    (void)installed;
}

bool StopSignals::Requested() {
    return gSignal.load() != 0;
}

int StopSignals::Signal() {
    return gSignal.load();
}

void StopSignals::Clear() {
    gSignal = 0;
}

}  // namespace hi
