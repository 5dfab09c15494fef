#pragma once
// A bar showing a value between minValue and maxValue by the size of its fill rectangle.
// When interactable, pressing or dragging on it sets the value from the pointer.
//
// The fill rectangle's anchors are driven: along the slider's direction it spans from the
// start to the value's fraction (sizeDelta is kept, so [0, 0] gives an exact fill). An
// optional handle has both anchors put at the value's fraction.
//
// JSON fields:
//   "value": 0                  clamped to minValue..maxValue
//   "minValue": 0, "maxValue": 1
//   "fillRect": {"ref": ID}     RectTransform of the fill (a child of the slider)
//   "handleRect": {"ref": ID}   optional
//   "direction": "leftToRight"  or "rightToLeft", "bottomToTop", "topToBottom"
//   "interactable": true

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace hi {

class Slider : public Component, public IPointerDownHandler, public IDragHandler {
public:
    float value() const { return value_; }
    // Clamps, moves the fill and raises onValueChanged when the value changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // The value as a fraction 0..1 of the range.
    float normalizedValue() const;
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    Signal<float>& onValueChanged() { return onValueChanged_; }

    void OnEnable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void Reflect(FieldVisitor& v) override;

private:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    void UpdateVisuals();
    void SetFromPointer(Vec2 uiPoint);

    Signal<float> onValueChanged_;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    std::string directionName_ = "leftToRight";
    Direction direction_ = Direction::LeftToRight;
    float value_ = 0;
    float minValue_ = 0;
    float maxValue_ = 1;
    bool interactable_ = true;
};

}  // namespace hi
