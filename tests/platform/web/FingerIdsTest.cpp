// Fingers get small pointer ids from 1 up: each keeps its id while down, a lifted finger's id
// goes to the next new finger, and the mouse's 0 is never handed out.

#include <gtest/gtest.h>

#include "platform/input/FingerIds.h"

namespace hi::test {
namespace {

TEST(FingerIds, EachFingerKeepsItsIdAndALiftedOnesIdIsReused) {
    FingerIds ids;
    // Browsers number touches freely (large, or reused, numbers).
    EXPECT_EQ(ids.Take(1000), 1);
    EXPECT_EQ(ids.Take(7), 2);
    EXPECT_EQ(ids.Take(1000), 1);  // the same finger moving
    ids.Release(1000);
    EXPECT_FALSE(ids.Holds(1000));
    EXPECT_EQ(ids.Take(55), 1);  // the first finger's id, free again
    EXPECT_EQ(ids.Take(7), 2);
    EXPECT_EQ(ids.Take(0), 3);  // a touch numbered 0 is still a finger, not the mouse
    ids.Release(12345);         // a finger never seen: nothing changes
    EXPECT_EQ(ids.Take(99), 4);
}

}  // namespace
}  // namespace hi::test
