#include "platform/system/StopSignals.h"

#include <atomic>
#include <csignal>
#include <initializer_list>

namespace hi {
namespace {

std::atomic<int> gSignal{0};

extern "C" void OnStopSignal(int signo) {
    // A broken pipe comes again with every later write to it (the state line, the console's
    // log): it asks for the stop once and is never taken as the second signal.
    if (signo == SIGPIPE) {
        int none = 0;
        gSignal.compare_exchange_strong(none, signo);
        return;
    }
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
        // A closed terminal (SIGHUP) and a reader gone from the output's pipe (SIGPIPE) end
        // the run as SIGTERM does, saved and checkpointed, instead of killing it mid-write.
        for (int signo : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) sigaction(signo, &action, nullptr);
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
