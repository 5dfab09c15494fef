// When the browser's copy of the data folder is written to its storage: every change goes out
// soon (a set commits, the next frames write it), never two writes at once, a change made while
// one runs follows it, a failed write is tried again, and a hiding page writes at once.

#include <gtest/gtest.h>

#include "platform/web/SaveFlush.h"

namespace hi::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Frames of 1/60 s from `from` until Due() says a write starts; -1 when none starts by `until`.
double FirstWrite(SaveFlush& flush, double from, double until) {
    for (double t = from; t <= until; t += kFrame)
        if (flush.Due(t)) return t;
    return -1;
}

TEST(SaveFlush, AChangeOnACleanFolderIsWrittenOnTheNextFrame) {
    SaveFlush flush;
    EXPECT_FALSE(flush.Due(0));
    flush.Changed(1.0);
    EXPECT_TRUE(flush.Due(1.0));
    EXPECT_TRUE(flush.writing());
    EXPECT_FALSE(flush.Due(1.0 + kFrame));  // one write at a time
    flush.Finished(true);
    EXPECT_FALSE(flush.dirty());
    EXPECT_FALSE(flush.Due(2.0));  // nothing new: nothing to write
}

TEST(SaveFlush, ChangesWhileAWriteRunsFollowItWithinTheGap) {
    // A sale commits a set every frame for a second and a half; each write takes 0.1 s.
    SaveFlush flush;
    double writingUntil = -1;
    int writes = 0;
    double longestWait = 0;
    for (double t = 0; t < 3.0; t += kFrame) {
        if (t < 1.5) flush.Changed(t);
        if (flush.writing() && t >= writingUntil) flush.Finished(true);
        longestWait = std::max(longestWait, flush.Waiting(t));
        if (flush.Due(t)) {
            ++writes;
            writingUntil = t + 0.1;
        }
    }
    if (flush.writing()) flush.Finished(true);
    EXPECT_FALSE(flush.dirty());
    // Not a write a frame (90), and no change waits a second for its write to start and end.
    EXPECT_LE(writes, static_cast<int>(1.5 / SaveFlush::kMinGap) + 2);
    EXPECT_GE(writes, 4);
    EXPECT_LT(longestWait, 1.0);
}

TEST(SaveFlush, AFailedWriteIsTriedAgainAndAHidingPageSkipsTheGap) {
    SaveFlush flush;
    flush.Changed(0);
    ASSERT_TRUE(flush.Due(0));
    flush.Finished(false);  // the storage refused
    EXPECT_TRUE(flush.dirty());
    const double retry = FirstWrite(flush, kFrame, 2.0);
    EXPECT_GE(retry, SaveFlush::kMinGap - 1e-9);
    EXPECT_LT(retry, SaveFlush::kMinGap + 2 * kFrame);
    flush.Finished(true);

    flush.Changed(retry + kFrame);
    flush.Urgent();  // the page hides right after the change: no waiting for the gap
    EXPECT_TRUE(flush.Due(retry + kFrame));
}

}  // namespace
}  // namespace hi::test
