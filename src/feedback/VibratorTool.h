#pragma once
// The phone's vibrator, reached through one object of the app's Java vibration class.
//
// A plain singleton: the first read of Instance() creates it and binds the Java object, once
// per run. Without a bound object (no Java class, a failed step) every request does nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include "events/Singleton.h"
#include "platform/android/JavaObject.h"

namespace hi {

class VibratorTool final : public SingletonBase<VibratorTool> {
public:
    // One pulse of `ms` milliseconds.
    void StartVibrator(int ms);
    // A pattern of waits and pulses in milliseconds, repeated from index `repeat` (-1: once).
    void LoopStartVibrator(const std::vector<std::int64_t>& msArray, int repeat);
    void StopVibrator();

    // The harvest pulse: vibrates only while the player's vibration setting is on. With it
    // off nothing reaches the vibrator, not even the creation of this wrapper.
    static void StartVibratorIfOn(int ms);

    // Whether Instance() has been read in this run.
    static bool IsCreated() { return HasInstance(); }
    bool IsBound() const { return static_cast<bool>(VibratorInstance); }
    // Tests only: forgets the wrapper so that the next read binds again, as in a new run.
    static void ResetForTest() { ForgetInstance(); }

private:
    friend class SingletonBase<VibratorTool>;
    // Binds the Java object (Instance() builds it once per run).
    VibratorTool();
    void Bind();

    JavaObject VibratorInstance;
};

}  // namespace hi
