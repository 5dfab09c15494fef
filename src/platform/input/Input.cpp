/*
 * Holds one process-wide input state that the Inject calls write and the queries read. Each
 * feeding call reports to the listener before it changes the state. Press and release edges and
 * wheel turns pile up until EndFrame clears them, while held keys, pointers still down and the
 * stick carry over to the next frame.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <set>

namespace hi {
namespace {

struct InputState {
    std::set<std::string, std::less<>> held, down, up;
    std::vector<PointerState> pointers;
    Vec2 screen{540, 960};
    Vec2 stick{};
    std::vector<WheelState> wheel;
};

// Kept outside InputState, so Reset leaves the listener in place.
std::function<void(const InputFeed&)>& Listener() {
    static std::function<void(const InputFeed&)> listener;
    return listener;
}

void Tell(InputFeed::Kind kind, int pointer, Vec2 position, std::string_view key = {}, float notches = 0) {
    if (Listener()) Listener()(InputFeed{kind, pointer, position, key, notches});
}

InputState& S() {
    static InputState s;
    return s;
}

}  // namespace

bool Input::GetKey(std::string_view key) {
    return S().held.count(key) > 0;
}
bool Input::GetKeyDown(std::string_view key) {
    return S().down.count(key) > 0;
}
bool Input::GetKeyUp(std::string_view key) {
    return S().up.count(key) > 0;
}

bool Input::AnyPointerDown() {
    return std::any_of(S().pointers.begin(), S().pointers.end(),
                       [](const PointerState& p) { return p.down; });
}

bool Input::AnyHeld() {
    return AnyPointerDown() || !S().held.empty() || S().stick.Magnitude() > kStickRest;
}

Vec2 Input::Stick() {
    return S().stick;
}

const std::vector<WheelState>& Input::Wheel() {
    return S().wheel;
}

void Input::InjectWheel(Vec2 position, float notches) {
    Tell(InputFeed::Kind::Wheel, 0, position, {}, notches);
    S().wheel.push_back({position, notches});
}

void Input::InjectStick(Vec2 value) {
    Tell(InputFeed::Kind::Stick, 0, value);
    S().stick = value;
}

const std::vector<PointerState>& Input::Pointers() {
    return S().pointers;
}
Vec2 Input::ScreenSize() {
    return S().screen;
}
void Input::SetScreenSize(Vec2 size) {
    Tell(InputFeed::Kind::ScreenSize, 0, size);
    S().screen = size;
}

void Input::InjectKey(std::string_view key, bool down) {
    Tell(down ? InputFeed::Kind::KeyDown : InputFeed::Kind::KeyUp, 0, {}, key);
    std::string k(key);
    if (down) {
        // Only the first insert makes an edge, so a key repeated while held does not count as
        // pressed again. A press and release within one frame leave the key in both `down` and
        // `up`, though no longer in `held`.
        if (S().held.insert(k).second) S().down.insert(k);
    } else if (S().held.erase(k)) {
        S().up.insert(k);
    }
}

void Input::InjectPointer(int id, Vec2 position, bool down) {
    auto& ps = S().pointers;
    auto it = std::find_if(ps.begin(), ps.end(), [id](const PointerState& p) { return p.id == id; });
    if (it == ps.end()) {
        // An unknown id starts as not down, so a first call with `down` set counts as a press, and
        // one without it makes no release edge.
        ps.push_back({id, position, false, false, false});
        it = ps.end() - 1;
    }
    // Must come before `it->down` is overwritten, since the old value tells a press from a move.
    Tell(!down      ? InputFeed::Kind::PointerUp
         : it->down ? InputFeed::Kind::PointerMove
                    : InputFeed::Kind::PointerDown,
         id, position);
    it->position = position;
    if (down && !it->down) it->pressedThisFrame = true;
    if (!down && it->down) it->releasedThisFrame = true;
    it->down = down;
}

void Input::EndFrame() {
    S().down.clear();
    S().up.clear();
    S().wheel.clear();
    for (auto& p : S().pointers) p.pressedThisFrame = p.releasedThisFrame = false;
    // Lifted pointers stay listed until here, so their release and last position can be read
    // during the frame.
    std::erase_if(S().pointers, [](const PointerState& p) { return !p.down; });
}

void Input::Reset() {
    // Also puts the screen size back to 540 x 960, without telling the listener.
    S() = InputState{};
}

void Input::SetFeedListener(std::function<void(const InputFeed&)> listener) {
    Listener() = std::move(listener);
}

}  // namespace hi
