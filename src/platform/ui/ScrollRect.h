#pragma once
// A scroll view: its content moves with a vertical (optionally horizontal) drag, stays
// within the viewport's edges and glides on after a release. Everything below the scroll
// view is clipped to the viewport, for drawing and for the pointer.
//
// The mouse wheel over it scrolls it too, a notch at a time (kWheelStep canvas units).
//
// Presses on buttons inside the content still click; a drag that starts on them (past a few
// pixels) is taken over by the scroll view and the button does not click.
//
// JSON fields:
//   "content": {"ref": ID}     RectTransform that moves (required to scroll)
//   "viewport": {"ref": ID}    RectTransform that clips; default the scroll view itself
//   "vertical": true, "horizontal": false
//   "inertia": true
//   "decelerationRate": 0.135  fraction of the speed left after one second

#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace hi {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    RectTransform* content() const { return content_.Get(); }
    // The clipping rectangle's owner: the viewport, or this object's RectTransform.
    RectTransform* viewport() const;
    // 0: the content's bottom shows, 1: its top shows (1 when it fits).
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }

    void Update() override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void Reflect(FieldVisitor& v) override;

    // Canvas units one notch of the mouse wheel scrolls.
    static constexpr float kWheelStep = 240;

private:
    void ScrollByWheel();
    // Moves the content by `delta` UI-space pixels, held inside the viewport's edges;
    // returns the movement made.
    Vec2 MoveContent(Vec2 delta);
    // The movements (UI-space pixels) that keep the content inside the viewport's edges.
    void Range(float& loX, float& hiX, float& loY, float& hiY) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Vec2 velocity_{};  // UI-space pixels per second
    bool vertical_ = true;
    bool horizontal_ = false;
    bool inertia_ = true;
    bool dragging_ = false;
    bool movedThisFrame_ = false;
    float decelerationRate_ = 0.135f;
};

}  // namespace hi
