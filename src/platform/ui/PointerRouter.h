#pragma once
// Turns the pointer state of Input into UI events (PointerEvents.h), one pass per frame.
//
// - Press: the topmost raycast target under the pointer is hit (see UITree). Nothing below
//   it gets the press. The down, up and click handlers are the nearest at or above the hit;
//   the drag handler too, found separately (a button inside a scroll view presses the
//   button and drags the scroll view).
// - Move while held: drag events go to the drag handler. When that is another object than
//   the press handler, the drag only begins past kDragThreshold pixels and then cancels the
//   press (the press handler gets its up, no click follows).
// - Release: up to the press handler, end-drag to the drag handler, and a click when the
//   topmost target under the pointer still leads to the same click handler.
// Handlers whose objects were deactivated or destroyed meanwhile get nothing more.

#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

namespace hi {

class PointerRouter {
public:
    static constexpr float kDragThreshold = 10;  // pixels

    // Sends this frame's events for every pointer of Input.
    void Route();
    bool IsHeld(int pointerId) const;
    void Clear() { presses_.clear(); }
    // Ends every press now, as a lifted finger would but with no click (something covered the
    // screen: an advertisement). A finger still down afterwards is ignored until it presses
    // again.
    void CancelAll();

private:
    struct Press {
        int id;
        PointerEventData data;
        Ref<Component> down, up, click, drag;
        bool clickEligible = true;
        bool dragging = false;
    };
    void Begin(int id, Vec2 ui);
    void Move(Press& p, Vec2 ui);
    void End(Press& p, Vec2 ui);

    std::vector<Press> presses_;
};

}  // namespace hi
