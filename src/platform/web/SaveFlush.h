#pragma once
// When the browser's copy of the data folder goes to its persistent storage (IndexedDB). The
// page keeps the files in memory; a write copies the changed ones out, which takes a moment and
// runs in the background. A change is written soon after it is seen (the next frame, or once
// the write before it ends), never more often than every kMinGap seconds, one write at a time;
// a hidden page or the run's end asks for one at once.
//
//   SaveFlush flush;
//   flush.Changed(now);                 // the saved files differ from the last written state
//   if (flush.Due(now)) StartWrite();   // then Finished(ok) when it ends

namespace hi {

class SaveFlush {
public:
    static constexpr double kMinGap = 0.25;  // seconds between the starts of two writes

    // The data folder changed (seen at `now`).
    void Changed(double now);
    // The next write may start without waiting for the gap (the page is hiding).
    void Urgent() { urgent_ = true; }
    // True when a write should start now; it then counts as started.
    bool Due(double now);
    // The write started by Due ended; a failed one is tried again.
    void Finished(bool ok);
    bool dirty() const { return dirty_; }
    bool writing() const { return writing_; }
    // Seconds from the oldest change not yet written (or being written) to now; 0 when clean.
    double Waiting(double now) const;

private:
    bool dirty_ = false;    // a change not yet in a write
    bool writing_ = false;  // a write is running
    bool urgent_ = false;
    bool started_ = false;  // a write has ever started (lastStart_ holds)
    double lastStart_ = 0;
    double dirtySince_ = 0;    // the first change not in a write
    double writingSince_ = 0;  // the oldest change the running write holds
};

}  // namespace hi
