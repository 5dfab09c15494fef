#include "platform/web/SaveFlush.h"

namespace hi {

void SaveFlush::Changed(double now) {
    if (!dirty_ && !writing_) since_ = now;
    if (!dirty_ && writing_) since_ = writingSince_;
    dirty_ = true;
}

bool SaveFlush::Due(double now) {
    if (!dirty_ || writing_) return false;
    if (!urgent_ && started_ && now - lastStart_ < kMinGap) return false;
    dirty_ = false;
    urgent_ = false;
    writing_ = true;
    started_ = true;
    lastStart_ = now;
    writingSince_ = since_;
    return true;
}

void SaveFlush::Finished(bool ok) {
    if (!writing_) return;
    writing_ = false;
    // A failed write leaves its changes unwritten: they go with the next one.
    if (!ok) {
        if (!dirty_) since_ = writingSince_;
        dirty_ = true;
    } else if (dirty_) {
        since_ = since_ < writingSince_ ? writingSince_ : since_;
    }
}

}  // namespace hi
