// VibratorTool: one Java vibration object per run, bound on first use, and silence when the
// binding fails or the player has switched vibration off.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "feedback/VibratorTool.h"
#include "platform/android/DesktopVibrator.h"
#include "platform/android/JavaBridge.h"
#include "platform/android/JavaClass.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "save/UserData.h"
#include "support/ScopedUserData.h"

namespace hi {
namespace {

class VibratorToolTest : public ::testing::Test {
protected:
    // The vibration setting each test switches, on a progress of the test's own.
    test::ScopedUserData progress;
    void SetUp() override { Fresh(); }
    void TearDown() override {
        JavaBridge::RegisterDesktopClasses();
        Fresh();
    }
    // As at the start of a run: no wrapper, an untouched device.
    static void Fresh() {
        VibratorTool::ResetForTest();
        DesktopVibrator::ClearRecord();
    }
    static const VibrationRecord& record() { return DesktopVibrator::Record(); }
    // The error lines `fn` writes to the log.
    static std::string LogOf(const std::function<void()>& fn) {
        Log::SetConsole(true);
        testing::internal::CaptureStderr();
        fn();
        Log::Flush();
        return testing::internal::GetCapturedStderr();
    }
    Engine engine;
};

TEST_F(VibratorToolTest, TheFirstReadBindsTheJavaObjectOnceForTheRun) {
    EXPECT_FALSE(VibratorTool::IsCreated());
    VibratorTool& tool = VibratorTool::Instance();
    EXPECT_TRUE(VibratorTool::IsCreated());
    EXPECT_TRUE(tool.IsBound());
    EXPECT_EQ(&VibratorTool::Instance(), &tool);
    EXPECT_EQ(record().created, 1);
    EXPECT_EQ(record().initialised, 1);

    tool.StartVibrator(35);
    VibratorTool::Instance().StartVibrator(35);
    EXPECT_EQ(record().created, 1);
    EXPECT_EQ(record().initialised, 1);
    ASSERT_EQ(record().pulses.size(), 2u);
    EXPECT_EQ(record().pulses[0].durationMs, 35);
}

TEST_F(VibratorToolTest, PatternsAndStopReachTheJavaObject) {
    VibratorTool& tool = VibratorTool::Instance();
    tool.LoopStartVibrator({0, 40, 60, 20}, -1);
    tool.StopVibrator();
    ASSERT_EQ(record().pulses.size(), 2u);
    EXPECT_EQ(record().pulses[0].durationMs, 40);
    EXPECT_EQ(record().pulses[1].durationMs, 20);
    EXPECT_EQ(record().stops, 1);
}

TEST_F(VibratorToolTest, WithTheSettingOffNothingVibratesAndTheWrapperIsNeverCreated) {
    UserData::Instance().SetVibrator(false);
    for (int i = 0; i < 3; ++i) VibratorTool::StartVibratorIfOn(35);
    EXPECT_FALSE(VibratorTool::IsCreated());
    EXPECT_EQ(record().created, 0);
    EXPECT_TRUE(record().pulses.empty());

    UserData::Instance().SetVibrator(true);
    VibratorTool::StartVibratorIfOn(35);
    EXPECT_TRUE(VibratorTool::IsCreated());
    ASSERT_EQ(record().pulses.size(), 1u);
    EXPECT_EQ(record().pulses[0].durationMs, 35);

    // Switched off again later: the bound wrapper stays, but no pulse reaches it.
    UserData::Instance().SetVibrator(false);
    VibratorTool::StartVibratorIfOn(35);
    EXPECT_EQ(record().pulses.size(), 1u);
    EXPECT_EQ(record().created, 1);
}

// A vibration class that exists but whose Init fails, as a phone without the service might.
class BrokenVibrator final : public JavaInstance {
public:
    explicit BrokenVibrator(int* alive) : alive_(alive) { ++*alive_; }
    ~BrokenVibrator() override { --*alive_; }
    JavaResult Call(std::string_view, const JavaArgs&) override {
        return JavaResult::Fail("SecurityException");
    }

private:
    int* alive_;
};

TEST_F(VibratorToolTest, AFailedBindingLogsOnceLeavesNothingHeldAndIsNotRetried) {
    int brokenAlive = 0;
    struct Case {
        const char* what;
        std::function<void()> breakBridge;
    };
    const Case cases[] = {
        {"no player class", [] { JavaBridge::Unregister(JavaBridge::kPlayerClass); }},
        {"no vibration class", [] { JavaBridge::Unregister(DesktopVibrator::kJavaName); }},
        {"Init fails",
         [&] {
             JavaBridge::Register(DesktopVibrator::kJavaName,
                                  [&] { return std::make_shared<BrokenVibrator>(&brokenAlive); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        JavaBridge::RegisterDesktopClasses();
        c.breakBridge();

        bool bound = true;
        const std::string log = LogOf([&] { bound = VibratorTool::Instance().IsBound(); });
        EXPECT_FALSE(bound);
        EXPECT_NE(log.find("Init vibrator service err"), std::string::npos);
        EXPECT_EQ(record().created, 0);
        EXPECT_EQ(brokenAlive, 0);  // every handle opened on the way was given back

        // The wrapper answers, does nothing, and does not try again once the class is back.
        JavaBridge::RegisterDesktopClasses();
        const std::string later = LogOf([] {
            VibratorTool::Instance().StartVibrator(35);
            VibratorTool::Instance().LoopStartVibrator({0, 10}, 0);
            VibratorTool::Instance().StopVibrator();
        });
        EXPECT_FALSE(VibratorTool::Instance().IsBound());
        EXPECT_EQ(later.find("Init vibrator service err"), std::string::npos);
        EXPECT_TRUE(record().pulses.empty());
        EXPECT_EQ(record().stops, 0);
    }
}

}  // namespace
}  // namespace hi
