#include "feedback/VibratorTool.h"

#include <string>

#include "platform/android/JavaBridge.h"
#include "platform/android/JavaClass.h"
#include "platform/android/JavaValue.h"
#include "platform/log/Log.h"
#include "save/UserData.h"

namespace hi {

namespace {
constexpr const char* kVibratorClass = "tool.brennick.korvatools.Vibrator";
}  // namespace

// Binding happens once, when Instance() first builds the wrapper: a failed bind leaves it
// unbound and is never retried in this run.
VibratorTool::VibratorTool() {
    Bind();
}

void VibratorTool::Bind() {
    // Class and activity handles are scoped to this call: only the vibrator object stays held.
    // A failed step drops everything opened so far and the wrapper stays unbound; the failure
    // is logged rather than handed to the reader, whose harvest must go on.
    std::string failure;
    {
        JavaClass player = JavaClass::Open(JavaBridge::kPlayerClass);
        JavaResult activity = player.GetStatic(JavaBridge::kCurrentActivity);
        JavaClass vibratorClass = JavaClass::Open(kVibratorClass);
        JavaResult created = activity.ok ? vibratorClass.New() : activity;
        if (created.ok) {
            JavaObject vibrator = created.value.object;
            JavaResult init = vibrator.Call("Init", {JavaValue::Object(activity.value.object)});
            if (init.ok)
                VibratorInstance = vibrator;  // the boolean Init returns is not used
            else
                failure = init.error;
        } else {
            failure = created.error;
        }
    }
    if (!failure.empty()) Log::Info("Vibrator bridge: " + failure);
    if (!VibratorInstance) Log::Error("Init vibrator service err");
}

void VibratorTool::StartVibrator(int ms) {
    if (VibratorInstance) VibratorInstance.Call("StartVibrator", {JavaValue::Int(ms)});
}

void VibratorTool::LoopStartVibrator(const std::vector<std::int64_t>& msArray, int repeat) {
    if (VibratorInstance)
        VibratorInstance.Call("LoopStartVibrator", {JavaValue::LongArray(msArray), JavaValue::Int(repeat)});
}

void VibratorTool::StopVibrator() {
    if (VibratorInstance) VibratorInstance.Call("StopVibrator");
}

void VibratorTool::StartVibratorIfOn(int ms) {
    if (!UserData::Instance().IsVibrator()) return;
    Instance().StartVibrator(ms);
}

}  // namespace hi
