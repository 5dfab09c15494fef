#pragma once
// Pointer events of the UI and the handler interfaces a component implements to get them.
//
// UI space: pixels from the window's bottom-left corner, y up. The world positions of UI
// objects (under a canvas) are in the same space, so a handler can compare an event's
// position with `transform()->position()` of any UI object directly.
//
//   class FixedJoystick : public Component, public IPointerDownHandler, public IDragHandler,
//                         public IPointerUpHandler { ... };
//
// Routing (see UIModule): a press goes to the nearest down handler at or above the topmost
// raycast target under the pointer; the drag and the release go to the handlers that the
// press chose, wherever the pointer is by then.

#include "platform/scene/Math.h"

namespace hi {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;          // UI space, now
    Vec2 delta;             // UI space, movement since this pointer's previous event
    Vec2 pressPosition;     // UI space, where the pointer went down
    bool dragging = false;  // a drag has begun for this press
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    // Sent to the handler that got the press, also when the pointer left it meanwhile.
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    // Press and release on the same element, without a drag taken over by another element.
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    // Every frame in which the held pointer moved.
    virtual void OnDrag(const PointerEventData& e) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace hi
