#pragma once
// The desktop's keys and a gamepad's buttons on the windows. Escape, or the pad's east
// button, closes the topmost window through its close button (or its "no" answer); the pad's
// south button, or Return, presses the topmost window's focused button, or its only other
// button when it has just one; the pad's d-pad moves the focus through the window's buttons
// in their order on screen, and a gold ring behind the focused one shows where it is.
// A press is the button's own press, dip and click, as a pointer's would be: a button that
// is not interactable does not click.

#include <vector>

#include "platform/scene/GameObject.h"

namespace hi {

class Button;

class WindowKeys {
public:
    // Reads this frame's keys against the open windows (in any order).
    void Update(const std::vector<GameObject*>& openWindows);

    // The window drawn on top of the others, or nullptr when none is open.
    static GameObject* Topmost(const std::vector<GameObject*>& openWindows);
    // The button that closes `window`, or nullptr.
    static Button* CloseButtonOf(GameObject* window);
    // The buttons of `window` other than its close button, in hierarchy (drawing) order.
    static std::vector<Button*> ActionButtonsOf(GameObject* window);

private:
    void MoveFocus(GameObject* window, int step);
    void ShowRing(Button* focused);

    Ref<GameObject> focusWindow;
    Ref<GameObject> focused;
    Ref<GameObject> ring;
};

}  // namespace hi
