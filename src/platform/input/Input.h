#pragma once
// Pointer, touch and key state for the current frame. The window feeds it from SDL events;
// headless runs and scenario files feed it through the same Inject calls.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Math.h"

namespace hi {

struct PointerState {
    int id = 0;
    Vec2 position;  // screen pixels, origin at the top left
    bool down = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

// One call that fed Input, as a recording of the run keeps it.
struct InputFeed {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, ScreenSize, Stick, Wheel };
    Kind kind = Kind::PointerMove;
    int pointer = 0;
    Vec2 position;  // the pointer's (or the mouse's) screen pixels, the screen's size or the stick's value
    std::string_view key;  // valid only during the listener's call
    float notches = 0;     // the wheel's turn: up (away from the player) is positive
};

// The mouse wheel's turn this frame over one point of the screen.
struct WheelState {
    Vec2 position;  // screen pixels, origin at the top left
    float notches = 0;
};

class Input {
public:
    // Key names are the key's own label: "A", "Escape", "Space", "F11"; a gamepad's buttons
    // are keys named after their place ("Pad South", "Pad East", "Pad Up", ...).
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    // A pointer (mouse or finger) is down.
    static bool AnyPointerDown();
    // Any touch, key or button is held, or the stick is pushed off its rest: the player is
    // not idle.
    static bool AnyHeld();
    // The gamepad's left stick, each axis -1..1, x to the right and y up; zero without one.
    static Vec2 Stick();
    // The wheel's turns this frame, in order (empty when it did not turn).
    static const std::vector<WheelState>& Wheel();
    // A stick nearer its centre than this is at rest (the noise of a pad left alone).
    static constexpr float kStickRest = 0.2f;
    static const std::vector<PointerState>& Pointers();
    // Screen size in pixels, as the window or the headless backend reports it.
    static Vec2 ScreenSize();
    static void SetScreenSize(Vec2 size);

    // --- feeding ---
    static void InjectKey(std::string_view key, bool down);
    static void InjectPointer(int id, Vec2 position, bool down);
    static void InjectStick(Vec2 value);
    // The mouse wheel turned by `notches` with the mouse at `position` (screen pixels).
    static void InjectWheel(Vec2 position, float notches);
    // Clears the per-frame edges; called once at the end of the input phase's consumers.
    static void EndFrame();
    static void Reset();
    // Called with every feeding call above, in order (an empty function stops it): the
    // recorder of a run's inputs. A pointer fed down while already down is a move.
    static void SetFeedListener(std::function<void(const InputFeed&)> listener);
};

}  // namespace hi
