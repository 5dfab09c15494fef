// The frame's 2D list can be filled late: a frame that nobody reads is never filled.

#include <gtest/gtest.h>

#include "platform/render/DrawList2D.h"

namespace hi::test {
namespace {

TEST(FrameDrawList2D, ADeferredFillRunsOnceOnTheFirstRead) {
    int fills = 0;
    FrameDrawList2D().quads.push_back({});
    DeferFrameDrawList2DFill([&](DrawList2D& list) {
        ++fills;
        list.quads.push_back({});
        list.quads.push_back({});
    });
    EXPECT_EQ(fills, 0);
    EXPECT_EQ(FrameDrawList2D().quads.size(), 2u) << "last frame's quads went when the fill was deferred";
    EXPECT_EQ(FrameDrawList2D().quads.size(), 2u);
    EXPECT_EQ(fills, 1);
    FrameDrawList2D().Clear();
}

TEST(FrameDrawList2D, ACancelledFillNeverRuns) {
    bool ran = false;
    DeferFrameDrawList2DFill([&](DrawList2D&) { ran = true; });
    CancelFrameDrawList2DFill();
    EXPECT_TRUE(FrameDrawList2D().quads.empty());
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace hi::test
