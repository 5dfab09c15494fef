#pragma once
// SIGTERM and SIGINT (Ctrl-C) as a request to stop: the frame loop sees it, ends the run
// cleanly and the store is checkpointed on the way out, in the window and headless alike.
//
//   StopSignals::Install();
//   while (!StopSignals::Requested()) Frame();

namespace hi {

struct StopSignals {
    // Catches SIGTERM and SIGINT from now on (once per process; later calls do nothing).
    static void Install();
    // A stop was asked for; the signal's number, or 0.
    static bool Requested();
    static int Signal();
    // Forgets a request (tests).
    static void Clear();
};

}  // namespace hi
