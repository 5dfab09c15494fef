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
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, ScreenSize };
    Kind kind = Kind::PointerMove;
    int pointer = 0;
    Vec2 position;         // the pointer's screen pixels, or the screen's size
    std::string_view key;  // valid only during the listener's call
};

class Input {
public:
    // Key names are the key's own label: "A", "Escape", "Space", "F11".
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    // A pointer (mouse or finger) is down.
    static bool AnyPointerDown();
    // Any touch, key or button is held: the player is not idle.
    static bool AnyHeld();
    static const std::vector<PointerState>& Pointers();
    // Screen size in pixels, as the window or the headless backend reports it.
    static Vec2 ScreenSize();
    static void SetScreenSize(Vec2 size);

    // --- feeding ---
    static void InjectKey(std::string_view key, bool down);
    static void InjectPointer(int id, Vec2 position, bool down);
    // Clears the per-frame edges; called once at the end of the input phase's consumers.
    static void EndFrame();
    static void Reset();
    // Called with every feeding call above, in order (an empty function stops it): the
    // recorder of a run's inputs. A pointer fed down while already down is a move.
    static void SetFeedListener(std::function<void(const InputFeed&)> listener);
};

}  // namespace hi
