/*
 * Tracks changes through one write at a time: Due moves the pending change into the running write,
 * and Finished drops it or makes it pending again.
 */
#include "platform/web/SaveFlush.h"

#include <algorithm>

namespace hi {

void SaveFlush::Changed(double now) {
    if (dirty_) return;
    dirty_ = true;
    dirtySince_ = now;
}

bool SaveFlush::Due(double now) {
    if (!dirty_ || writing_) return false;
    // After a start at 10.0, a change at 10.1 waits until 10.25; urgent_ skips this wait, but not
    // a running write.
    if (!urgent_ && started_ && now - lastStart_ < kMinGap) return false;
    dirty_ = false;
    urgent_ = false;
    writing_ = true;
    started_ = true;
    lastStart_ = now;
    writingSince_ = dirtySince_;
    return true;
}

void SaveFlush::Finished(bool ok) {
    if (!writing_) return;
    writing_ = false;
    if (ok) return;
    // A failed write leaves its changes unwritten: they go with the next one.
    dirtySince_ = dirty_ ? std::min(dirtySince_, writingSince_) : writingSince_;
    dirty_ = true;
}

double SaveFlush::Waiting(double now) const {
    if (writing_) return now - writingSince_;
    return dirty_ ? now - dirtySince_ : 0;
}

}  // namespace hi
