// Delayed calls and routines run in game time and stop where the engine says they stop.

#include <gtest/gtest.h>

#include "TestComponents.h"

namespace hi::test {
namespace {

class Ticker final : public Component {
public:
    std::vector<std::string> log;
    Routine Blink() {
        // Each of the three entries is followed by a 0.1 s wait, so "done" is the fourth entry and
        // comes about 0.3 s after the start.
        for (int i = 0; i < 3; ++i) {
            log.push_back("blink" + std::to_string(i));
            co_await WaitForSeconds(0.1f);
        }
        log.push_back("done");
    }
    Routine Realtime() {
        co_await WaitForSecondsRealtime(0.05f);
        log.push_back("real");
    }
};

class Timers : public ::testing::Test {
protected:
    // Steps of 0.02 s: five frames make 0.1 s, the delay used for Hide below and for each wait in
    // Blink.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.02);
    }
    Engine engine;
    GameObject* go = engine.CreateGameObject("T");
    Ticker* t = go->AddComponent<Ticker>();
};

TEST_F(Timers, InvokeRunsOnceAfterItsDelayAndCanBeCancelled) {
    int calls = 0;
    t->Invoke("Hide", 0.1f, [&] { ++calls; });
    t->Invoke("Other", 0.1f, [&] { calls += 100; });
    EXPECT_TRUE(t->IsInvoking("Hide"));
    t->CancelInvoke("Other");
    EXPECT_FALSE(t->IsInvoking("Other"));
    // Four frames reach 0.08 s, short of the 0.1 s delay, and the fifth reaches it. Had the cancel
    // failed, Other would have added 100.
    Frames(4);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(t->IsInvoking("Hide"));
    Frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(Timers, InvokeStandsStillAtTimeScaleZeroAndRunsWhileInactive) {
    int calls = 0;
    t->Invoke("Hide", 0.05f, [&] { ++calls; });
    engine.SetTimeScale(0);
    // Twenty frames are 0.4 s of real time but no game time, so the 0.05 s delay does not run
    // down. The three frames at scale 1 then give 0.06 s.
    Frames(20);
    EXPECT_EQ(calls, 0);
    engine.SetTimeScale(1);
    go->SetActive(false);
    Frames(3);
    EXPECT_EQ(calls, 1) << "delayed calls ignore deactivation";
}

TEST_F(Timers, InvokeIsDroppedWithItsComponent) {
    int calls = 0;
    t->Invoke("Hide", 0.05f, [&] { ++calls; });
    engine.Destroy(go);
    Frames(10);
    EXPECT_EQ(calls, 0);
}

TEST_F(Timers, RoutineRunsToItsFirstWaitAtOnceThenInGameTime) {
    t->StartRoutine("Blink", t->Blink());
    // The first entry is written inside StartRoutine, before any frame has run.
    EXPECT_EQ(t->log, (std::vector<std::string>{"blink0"}));
    EXPECT_TRUE(t->IsRoutineRunning("Blink"));
    engine.SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(t->log.size(), 1u);
    engine.SetTimeScale(1);
    // Five frames cover the first 0.1 s wait and bring the second entry; the ten after them cover
    // the two waits that are left.
    Frames(5);
    EXPECT_EQ(t->log.size(), 2u);
    Frames(10);
    EXPECT_EQ(t->log.back(), "done");
    EXPECT_FALSE(t->IsRoutineRunning("Blink"));
}

TEST_F(Timers, RoutineStopsOnDeactivationAndByName) {
    t->StartRoutine("Blink", t->Blink());
    go->SetActive(false);
    go->SetActive(true);
    Frames(20);
    EXPECT_EQ(t->log, (std::vector<std::string>{"blink0"})) << "deactivation ends a routine for good";
    t->StartRoutine("Blink", t->Blink());
    t->StopRoutine("Blink");
    Frames(20);
    // One entry from each start: both routines log blink0 at once, and neither gets past its first
    // wait.
    EXPECT_EQ(t->log.size(), 2u);
}

TEST_F(Timers, RealtimeWaitIgnoresTimeScale) {
    t->StartRoutine("Realtime", t->Realtime());
    engine.SetTimeScale(0);
    // Three frames are 0.06 s of real time, enough for the 0.05 s wait although game time stands
    // still.
    Frames(3);
    EXPECT_EQ(t->log, (std::vector<std::string>{"real"}));
}

TEST_F(Timers, PhysicsStepsFollowGameTime) {
    Calls().clear();
    go->AddComponent<Recorder>();
    engine.Frame(0.1);  // five steps of 0.02 s
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "r:FixedUpdate"), 5);
    Calls().clear();
    // A third of a second holds 16 whole steps of 0.02 s, which is 0.32 s; a seventeenth would
    // need 0.34 s.
    engine.Frame(10.0);  // clamped to a third of a second
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "r:FixedUpdate"), 16);
    Calls().clear();
    engine.SetTimeScale(0);
    engine.Frame(0.1);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "r:FixedUpdate"), 0);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "r:Update"), 1) << "frames go on while paused";
    EXPECT_FLOAT_EQ(engine.deltaTime(), 0.0f);
}

TEST(RandomRanges, BothEndsAreReachableAndSeedsRepeat) {
    // Two sources with the same seed are drawn in step, so each pair must match. Over 20000 draws
    // each of the 360 values is due about 55 times, so an end that never shows up points to a
    // wrong range, not to bad luck.
    RandomSource a(7), b(7);
    bool lo = false, hi = false;
    for (int i = 0; i < 20000; ++i) {
        int v = a.IntInclusive(0, 359);
        ASSERT_EQ(v, b.IntInclusive(0, 359));
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 359);
        lo |= v == 0;
        hi |= v == 359;
    }
    EXPECT_TRUE(lo && hi);
    for (int i = 0; i < 1000; ++i) {
        float f = a.FloatInclusive(-150, 150);
        ASSERT_GE(f, -150);
        ASSERT_LE(f, 150);
    }
}

}  // namespace
}  // namespace hi::test
