#pragma once
// SIGTERM, SIGINT (Ctrl-C), SIGHUP and SIGPIPE as a request to stop: the frame loop sees it, ends the run
// cleanly and the store is checkpointed on the way out, in the window and headless alike.
//
//   StopSignals::Install();
//   while (!StopSignals::Requested()) Frame();

namespace hi {

struct StopSignals {
    // Catches SIGTERM, SIGINT, SIGHUP and SIGPIPE from now on (once per process; later calls do nothing).
    static void Install();
    // A stop was asked for; the signal's number, or 0.
    static bool Requested();
    static int Signal();
    // Forgets a request (tests).
    static void Clear();
};

}  // namespace hi
