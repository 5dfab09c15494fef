#pragma once
// The desktop stand-in for the app's vibration class `tool.brennick.korvatools.Vibrator`.
//
// Methods, as the game calls them: "Init"(activity object) -> bool, "StartVibrator"(int ms),
// "LoopStartVibrator"(long[] pattern, int repeat), "StopVibrator"(). A pulse rumbles the first
// connected game controller, if any; every pulse is also written to a record that tests read.
// The controller subsystem starts on the first pulse and may be missing: headless runs and
// machines without controllers only get the record.

#include <memory>
#include <vector>

#include "platform/android/JavaObject.h"
#include "platform/android/JavaValue.h"

namespace hi {

struct VibratorPulse {
    int durationMs = 0;
    double time = 0;  // real seconds of the run at which the pulse starts
};

// What the device's vibrator was asked to do, across every object of the class (one device).
struct VibrationRecord {
    int created = 0;      // objects constructed
    int initialised = 0;  // successful "Init" calls
    int stops = 0;        // "StopVibrator" calls
    std::vector<VibratorPulse> pulses;
};

class DesktopVibrator final : public JavaInstance {
public:
    static constexpr const char* kJavaName = "tool.brennick.korvatools.Vibrator";

    DesktopVibrator();
    ~DesktopVibrator() override;

    JavaResult Call(std::string_view method, const JavaArgs& args) override;

    static const VibrationRecord& Record();
    static void ClearRecord();

private:
    struct Controller;
    void Rumble(int ms);

    std::unique_ptr<Controller> controller_;
};

}  // namespace hi
