// Tweens: how the game moves things over time, and what happens when the world changes under them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"

namespace hi {
namespace {

// Compares each axis on its own, so a failure shows which component is off. The tolerance absorbs
// rounding: steps of 0.1 have no exact binary form, so positions after several frames are rarely
// bit-exact.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// GoogleTest builds a new fixture for each test, so every test starts with its own engine and a
// fresh "Mover". The members initialise in declaration order, and the order matters: the object
// comes from the engine and the transform from the object.
class Tweening : public ::testing::Test {
protected:
    // Tweens advance only inside these frames, never between them. With the default step, five
    // frames are half of a one-second tween.
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    Engine engine;
    GameObject* go = engine.CreateGameObject("Mover");
    // A plain pointer that does not keep the object alive, so it must not be used once go has been
    // destroyed.
    Transform* t = go->transform();
};

TEST_F(Tweening, MoveReachesItsGoalAndReportsCompletionOnce) {
    int completed = 0;
    Tween tw = DoMove(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    EXPECT_TRUE(tw.IsPlaying());
    Frames(5);
    ExpectNear(t->position(), {5, 0, 0});
    EXPECT_EQ(completed, 0);
    Frames(5);
    ExpectNear(t->position(), {10, 0, 0});
    EXPECT_EQ(completed, 1);
    // The handle itself turns false when the tween has finished, so callers can test it without
    // asking for a state.
    EXPECT_FALSE(tw);
    EXPECT_FALSE(tw.IsPlaying());
    // Further frames after the end must neither repeat the completion callback nor leave the tween
    // registered.
    Frames(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// An ease with its expected output at a quarter, half and three quarters of the duration, as
// fractions of the way to the goal. For OutQuad at 0.25 that is 1 - 0.75 * 0.75 = 0.4375.
struct EaseCase {
    Ease ease;
    float at25, at50, at75;
};

TEST_F(Tweening, EachEasingShapesTheValueOverTime) {
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.5f, 0.75f},
        {Ease::InSine, 0.0761205f, 0.2928932f, 0.6173166f},
        {Ease::OutSine, 0.3826834f, 0.7071068f, 0.9238795f},
        {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // Starts outside the 0 to 10 range, so a setter that never runs cannot pass for a correct
        // value.
        float v = -1;
        // The setter holds a reference to this iteration's v, so the tween has to end before the
        // iteration does. The four quarter-second frames below use up its full second.
        DoValue([] { return 0.0f; }, [&](float x) { v = x; }, 10.0f, 1.0f).SetEase(c.ease);
        const float expected[] = {c.at25, c.at50, c.at75, 1.0f};
        for (float e : expected) {
            engine.Frame(0.25);
            EXPECT_NEAR(v, 10.0f * e, 1e-4f);
        }
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 0), 0);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 1), 1);
    }
}

TEST_F(Tweening, DefaultEaseIsOutQuadAndStartValuesAreReadAtCreation) {
    float v = 2;
    DoValue([&] { return v; }, [&](float x) { v = x; }, 6.0f, 1.0f);
    v = 100;  // the tween already knows it starts from 2
    Frames(5);
    // Half the time under OutQuad is 1 - 0.5 * 0.5 = 0.75 of the way from 2 to 6, which gives 5.
    EXPECT_NEAR(v, 2 + 4 * 0.75f, 1e-4f);
}

TEST_F(Tweening, WorldAndLocalMovesUnderAMovedParent) {
    GameObject* parent = engine.CreateGameObject("Parent");
    parent->transform()->SetPosition({100, 0, 0});
    // Passing false keeps the local position instead of the world one, so the mover jumps to x 100
    // with its parent.
    t->SetParent(parent->transform(), false);

    DoLocalMove(t, {0, 2, 0}, 0.5f);
    Frames(5);
    ExpectNear(t->localPosition(), {0, 2, 0});
    ExpectNear(t->position(), {100, 2, 0});

    // The goal is in world space. With the parent at x 100, reaching world x 0 means a local x of
    // -100.
    DoMove(t, {0, 0, 3}, 0.5f);
    Frames(5);
    ExpectNear(t->position(), {0, 0, 3});
    ExpectNear(t->localPosition(), {-100, 0, 3});
}

TEST_F(Tweening, Vec3ValueTweensDriveTheirSetter) {
    Vec3 v{1, 1, 1};
    DoValue([&] { return v; }, [&](Vec3 x) { v = x; }, Vec3{3, 5, 1}, 1.0f).SetEase(Ease::Linear);
    Frames(5);
    ExpectNear(v, {2, 3, 1});
    Frames(5);
    ExpectNear(v, {3, 5, 1});
}

TEST_F(Tweening, PathVisitsWaypointsInOrderAtAnEvenSpeed) {
    // Segments of lengths 1, 3 and 4: the mover reaches each point in proportion to distance.
    std::vector<std::string> log;
    // The leg from the start position to the first point counts too, so the path is 8 units long.
    // Over 0.8 s with a linear ease that is one unit per frame.
    DoPath(t, {{1, 0, 0}, {1, 0, 3}, {5, 0, 3}}, 0.8f)
        .SetEase(Ease::Linear)
        .OnWaypoint([&](int i) { log.push_back("wp" + std::to_string(i)); })
        .OnComplete([&] { log.push_back("done"); });
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"wp0"}));
    ExpectNear(t->position(), {1, 0, 0});
    Frames(2);
    // Three units in: one spent on the first leg and two along the second, so z is 2.
    ExpectNear(t->position(), {1, 0, 2});
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"wp0", "wp1"}));
    Frames(4);
    ExpectNear(t->position(), {5, 0, 3});
    EXPECT_EQ(log, (std::vector<std::string>{"wp0", "wp1", "wp2", "done"}));
}

TEST_F(Tweening, AFrameThatPassesSeveralWaypointsReportsEachBeforeCompletion) {
    std::vector<int> reached;
    // Set from inside the completion callback, because the final list alone would not show whether
    // completion came after the last waypoint.
    bool completedAfterAll = false;
    DoPath(t, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 0.1f)
        .OnWaypoint([&](int i) { reached.push_back(i); })
        .OnComplete([&] { completedAfterAll = reached.size() == 3; });
    Frames(1, 0.3);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(completedAfterAll);
}

TEST_F(Tweening, LocalPathFollowsPointsInTheParentsSpace) {
    GameObject* parent = engine.CreateGameObject("Rail");
    parent->transform()->SetPosition({0, 0, 50});
    t->SetParent(parent->transform(), false);
    int waypoints = 0;
    DoLocalPath(t, {{0, 0, 1}, {2, 0, 1}}, 0.3f).OnWaypoint([&](int) { ++waypoints; });
    Frames(3);
    ExpectNear(t->localPosition(), {2, 0, 1});
    ExpectNear(t->position(), {2, 0, 51});
    EXPECT_EQ(waypoints, 2);
}

TEST_F(Tweening, LookAtTurnsTheForwardTowardThePointWithoutAxisConstraint) {
    t->SetPosition({1, 1, 1});
    // From (1, 1, 1) the direction is (3, 4, 0), so the final forward is (0.6, 0.8, 0).
    const Vec3 point{4, 5, 1};  // up and to the right: yaw and pitch both change
    Tween tw = DoLookAt(t, point, 0.2f).SetEase(Ease::Linear);
    Frames(1);
    const float halfway = Angle(t->rotation(), Quat::Identity());
    // Only bounds are checked half way: the turn has begun but not arrived.
    EXPECT_GT(halfway, 1.0f);
    EXPECT_LT(halfway, Angle(Quat::LookRotation(point - Vec3{1, 1, 1}), Quat::Identity()));
    Frames(1);
    ExpectNear(t->forward(), (point - Vec3{1, 1, 1}).Normalized());
    EXPECT_FALSE(tw);
}

TEST_F(Tweening, TimeScaleZeroHoldsTweensAndResumingContinuesWithoutAJump) {
    Tween tw = DoMove(t, {4, 0, 0}, 0.4f).SetEase(Ease::Linear);
    Frames(1);
    engine.SetTimeScale(0);
    Frames(10);
    ExpectNear(t->position(), {1, 0, 0});
    EXPECT_TRUE(tw.IsPlaying());
    engine.SetTimeScale(1);
    Frames(1);
    ExpectNear(t->position(), {2, 0, 0});
}

TEST_F(Tweening, PauseHoldsAndPlayResumesWhereItStopped) {
    int completed = 0;
    Tween tw = DoMove(t, {4, 0, 0}, 0.4f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Frames(1);
    tw.Pause();
    // A paused tween is still alive, so the handle stays true while IsPlaying is false.
    EXPECT_TRUE(tw);
    EXPECT_FALSE(tw.IsPlaying());
    Frames(5);
    ExpectNear(t->position(), {1, 0, 0});
    tw.Play();
    Frames(1);
    ExpectNear(t->position(), {2, 0, 0});
    Frames(2);
    EXPECT_EQ(completed, 1);
}

TEST_F(Tweening, KillStopsWithoutCompletionAndKillAllTakesOnlyThatTarget) {
    GameObject* other = engine.CreateGameObject("Other");
    int completed = 0;
    Tween mine = DoMove(t, {4, 0, 0}, 0.4f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    // Shares the completion counter with the move, so either tween completing by mistake would
    // show up.
    DoLookAt(t, {0, 0, -5}, 0.4f).OnComplete([&] { ++completed; });
    Tween theirs = DoMove(other->transform(), {0, 4, 0}, 0.4f);
    Frames(1);
    mine.Kill();
    EXPECT_FALSE(mine);
    Frames(1);
    ExpectNear(t->position(), {1, 0, 0});
    // Takes the GameObject, although the tweens were started on its transform.
    EXPECT_EQ(Tweens::KillAll(go), 1);  // the look-at; the move is already gone
    Frames(5);
    EXPECT_EQ(completed, 0);
    ExpectNear(other->transform()->position(), {0, 4, 0});
    EXPECT_FALSE(theirs);
}

TEST_F(Tweening, ZeroLengthTweensLandInTheNextTweenPhaseEvenAtTimeScaleZero) {
    engine.SetTimeScale(0);
    int completed = 0;
    Tween tw = DoLocalMove(t, {7, 0, 0}, 0).OnComplete([&] { ++completed; });
    // Even with no duration, nothing lands at creation; the handle stays live until the next
    // frame.
    EXPECT_TRUE(tw);
    Frames(1);
    ExpectNear(t->localPosition(), {7, 0, 0});
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tw);
    float v = 0;
    DoValue([] { return 0.0f; }, [&](float x) { v = x; }, 3.0f, -1.0f);  // negative counts as zero
    Frames(1);
    EXPECT_FLOAT_EQ(v, 3.0f);
}

TEST_F(Tweening, TweensMeasureTimeFromTheirStartNotFromTheFrame) {
    Frames(3);
    // Started between frames at game time 0.3: half way at 0.5, done at 0.7.
    DoMove(t, {2, 0, 0}, 0.4f).SetEase(Ease::Linear);
    Frames(2);
    ExpectNear(t->position(), {1, 0, 0});
    Frames(2);
    ExpectNear(t->position(), {2, 0, 0});
}

TEST_F(Tweening, DestroyedTargetsAreNeverTouchedAgainNorCompleted) {
    int completed = 0;
    Tween tw = DoMove(t, {4, 0, 0}, 0.4f).OnComplete([&] { ++completed; });
    // After one frame the default ease has covered only 0.4375 of the path, so its single waypoint
    // is still ahead when the object is destroyed.
    DoPath(t, {{1, 1, 1}}, 0.4f).OnWaypoint([&](int) { ++completed; });
    Frames(1);
    Destroy(go);
    Frames(10);  // t is gone; touching it would be a use after free (caught by the asan build)
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(tw);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // Starting a tween on a missing transform gives a dead handle, not a crash.
    EXPECT_FALSE(DoMove(nullptr, {1, 1, 1}, 1.0f));
}

TEST_F(Tweening, LinkedTweensStopWhenTheirOwnerIsDestroyed) {
    GameObject* owner = engine.CreateGameObject("Owner");
    Ref<GameObject> ownerRef(owner);
    int writes = 0;
    int completed = 0;
    // A value tween has only a getter and a setter, so the link is what ties its life to the
    // owner.
    DoValue([] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1.0f).SetLink(owner).OnComplete([&] {
        ++completed;
    });
    Frames(2);
    const int before = writes;
    Destroy(owner);
    Frames(10);
    EXPECT_LE(writes, before + 1);  // the frame of the Destroy still sees it alive
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tweens::KillAll(ownerRef.Get()), 0);  // a destroyed owner is null
}

TEST_F(Tweening, CallbacksMayStartAndKillTweens) {
    // A chain like the drop's arc: the rising half starts the falling half when it ends.
    float h = 0;
    // Declared outside the callback so that the handle assigned there can still be checked
    // afterwards.
    Tween fall;
    Tween rise = DoValue([] { return 0.0f; }, [&](float v) { h = 4 * v; }, 1.0f, 0.2f)
                     .SetEase(Ease::OutSine)
                     .OnComplete([&] {
                         fall = DoValue([] { return 0.0f; }, [&](float v) { h = 4 - 4 * v; }, 1.0f, 0.1f)
                                    .SetEase(Ease::InSine);
                     });
    Frames(2);
    EXPECT_FLOAT_EQ(h, 4);
    EXPECT_FALSE(rise);
    EXPECT_TRUE(fall.IsPlaying());
    Frames(1);
    EXPECT_FLOAT_EQ(h, 0);

    // A zero-length tween started from a callback lands in the same tween phase.
    float snapped = 0;
    DoValue([] { return 0.0f; }, [](float) {}, 1.0f, 0.1f).OnComplete([&] {
        DoValue([] { return 0.0f; }, [&](float v) { snapped = v; }, 9.0f, 0);
    });
    Frames(1);
    EXPECT_FLOAT_EQ(snapped, 9);

    // A waypoint callback that kills its own path stops the remaining waypoints and completion.
    std::vector<int> reached;
    bool completed = false;
    // Declared before it is assigned so the callback can capture it by reference. By the time a
    // frame runs the callback, the handle has been filled in.
    Tween path;
    path = DoPath(t, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 0.1f)
               .OnWaypoint([&](int i) {
                   reached.push_back(i);
                   // All three waypoints fall within this one frame, so the kill must take effect
                   // between two reports of the same update.
                   if (i == 1) path.Kill();
               })
               .OnComplete([&] { completed = true; });
    Frames(1);
    EXPECT_EQ(reached, (std::vector<int>{0, 1}));
    EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace hi
