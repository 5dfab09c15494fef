// The desktop vibration class: what the game's calls make the device do, as the record shows.

#include <gtest/gtest.h>

#include "platform/android/DesktopVibrator.h"
#include "platform/android/JavaBridge.h"
#include "platform/android/JavaClass.h"
#include "platform/scene/Engine.h"

namespace hi {
namespace {

class DesktopVibration : public ::testing::Test {
protected:
    void SetUp() override {
        // The record is shared by the whole class and outlives a test. It has to be cleared before
        // New below, since that call counts as one creation and the tests expect exactly 1.
        DesktopVibrator::ClearRecord();
        activity =
            JavaClass::Open(JavaBridge::kPlayerClass).GetStatic(JavaBridge::kCurrentActivity).value.object;
        vibrator = JavaClass::Open(DesktopVibrator::kJavaName).New().value.object;
    }
    const VibrationRecord& record() const { return DesktopVibrator::Record(); }
    // A new engine for each test, built before SetUp runs, so the pulse times start from 0.
    Engine engine;
    JavaObject activity;
    JavaObject vibrator;
};

TEST_F(DesktopVibration, InitWithTheActivityThenPulsesAreRecordedWithTheirTime) {
    ASSERT_TRUE(vibrator);
    EXPECT_EQ(record().created, 1);
    JavaResult init = vibrator.Call("Init", {JavaValue::Object(activity)});
    ASSERT_TRUE(init.ok);
    // A Java boolean comes back with type Bool and its value in the number field, 1 for true and 0
    // for false.
    EXPECT_EQ(init.value.type, JavaType::Bool);
    EXPECT_EQ(init.value.number, 1);
    EXPECT_EQ(record().initialised, 1);

    EXPECT_TRUE(vibrator.Call("StartVibrator", {JavaValue::Int(35)}).ok);
    engine.SetTimeScale(0);  // a phone vibrates in real time, whatever the game's clock does
    // Two frames of 0.25 s put the second pulse at 0.5. With the time scale at 0, scaled time
    // would have left it at 0.
    engine.Frame(0.25);
    engine.Frame(0.25);
    EXPECT_TRUE(vibrator.Call("StartVibrator", {JavaValue::Int(80)}).ok);
    ASSERT_EQ(record().pulses.size(), 2u);
    EXPECT_EQ(record().pulses[0].durationMs, 35);
    EXPECT_DOUBLE_EQ(record().pulses[0].time, 0.0);
    EXPECT_EQ(record().pulses[1].durationMs, 80);
    EXPECT_DOUBLE_EQ(record().pulses[1].time, 0.5);
}

TEST_F(DesktopVibration, APatternRecordsEachPulseAtItsOffsetAndStopIsCounted) {
    // wait 100, pulse 50, wait 200, pulse 30
    EXPECT_TRUE(
        vibrator.Call("LoopStartVibrator", {JavaValue::LongArray({100, 50, 200, 30}), JavaValue::Int(-1)})
            .ok);
    // Waits and pulses alternate, starting with a wait, and only the pulses are recorded. The
    // first starts after 100 ms, at 0.1 s; the second after 100 + 50 + 200 = 350 ms, at 0.35 s.
    // With -1 as the second argument the pattern is recorded once.
    ASSERT_EQ(record().pulses.size(), 2u);
    EXPECT_EQ(record().pulses[0].durationMs, 50);
    EXPECT_NEAR(record().pulses[0].time, 0.1, 1e-9);
    EXPECT_EQ(record().pulses[1].durationMs, 30);
    EXPECT_NEAR(record().pulses[1].time, 0.35, 1e-9);
    EXPECT_TRUE(vibrator.Call("StopVibrator").ok);
    EXPECT_EQ(record().stops, 1);
}

TEST_F(DesktopVibration, CallsThatDoNotMatchTheClassFailAndLeaveNoPulse) {
    struct Case {
        const char* method;
        JavaArgs args;
    };
    // Each call misses in name, argument count or argument type. A Long of 35 is refused where an
    // Int is accepted, so numbers are not converted to fit.
    const Case cases[] = {
        {"StartVibrator", {JavaValue::Long(35)}},
        {"StartVibrator", {}},
        {"LoopStartVibrator", {JavaValue::LongArray({0, 10})}},
        {"StopVibrator", {JavaValue::Int(1)}},
        {"Init", {}},
        {"Vibrate", {JavaValue::Int(35)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        EXPECT_FALSE(vibrator.Call(c.method, c.args).ok);
    }
    EXPECT_TRUE(record().pulses.empty());
    EXPECT_EQ(record().stops, 0);
    EXPECT_EQ(record().initialised, 0);
    // Without an activity Init reports false, and pulses of no length are not pulses.
    EXPECT_EQ(vibrator.Call("Init", {JavaValue::Object(JavaObject())}).value.number, 0);
    // The call itself succeeds with a length of 0; only the record shows that nothing was played.
    EXPECT_TRUE(vibrator.Call("StartVibrator", {JavaValue::Int(0)}).ok);
    EXPECT_TRUE(record().pulses.empty());
}

}  // namespace
}  // namespace hi
