/*
 * Keeps a number within a range, shows it through the anchors of a fill and a handle rectangle,
 * and lets a pointer set it. A press or drag is turned into a fraction of the slider's own
 * rectangle, then into a value that passes through SetValue, which clamps it, moves the visuals
 * and raises the change event. Loading fields bypasses that path, so OnEnable brings the visuals
 * in line with the loaded value.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace hi {

static const ComponentRegistration<Slider> kRegistration("Slider");

namespace {

struct DirectionName {
    const char* name;
    int direction;
};
constexpr DirectionName kDirections[] = {
    {"leftToRight", 0}, {"rightToLeft", 1}, {"bottomToTop", 2}, {"topToBottom", 3}};

}  // namespace

float Slider::normalizedValue() const {
    // Avoids dividing by zero. A range with minValue above maxValue still works: from 10 to 0,
    // value 4 gives -6 / -10 = 0.6.
    if (maxValue_ == minValue_) return 0;
    return Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetValueWithoutNotify(float v) {
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    value_ = Clamp(v, lo, hi);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float before = value_;
    SetValueWithoutNotify(v);
    // Compared after clamping, so dragging on past an end raises nothing more.
    if (value_ != before) onValueChanged_.Raise(value_);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
    bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    // Only the slider's own axis of the anchors is driven; the other keeps the scene's values.
    auto axis = [horizontal](Vec2 v, float value) {
        return horizontal ? Vec2{value, v.y} : Vec2{v.x, value};
    };
    if (RectTransform* fill = fillRect_.Get()) {
        // With n = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
        fill->SetAnchorMin(axis(fill->anchorMin(), reversed ? 1 - n : 0));
        fill->SetAnchorMax(axis(fill->anchorMax(), reversed ? 1 : n));
    }
    if (RectTransform* handle = handleRect_.Get()) {
        float at = reversed ? 1 - n : n;
        // Equal anchors leave the handle's length on this axis to its sizeDelta alone.
        handle->SetAnchorMin(axis(handle->anchorMin(), at));
        handle->SetAnchorMax(axis(handle->anchorMax(), at));
    }
}

void Slider::SetFromPointer(Vec2 uiPoint) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->rect();
    Vec2 local = rt->WorldToLocal(uiPoint);
    bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
    // Measured from r.min because local space has its origin at the pivot: width 200 with a
    // centred pivot puts local x 50 at (50 + 100) / 200 = 0.75, or 0.25 once reversed.
    float t = horizontal ? (r.width() > 0 ? (local.x - r.min.x) / r.width() : 0)
                         : (r.height() > 0 ? (local.y - r.min.y) / r.height() : 0);
    t = Clamp01(t);
    if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) t = 1 - t;
    SetValue(Lerp(minValue_, maxValue_, t));
}

void Slider::OnEnable() {
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& e) {
    if (interactable_) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (interactable_) SetFromPointer(e.position);
}

void Slider::Reflect(FieldVisitor& v) {
    v.Field("value", value_);
    v.Field("minValue", minValue_);
    v.Field("maxValue", maxValue_);
    v.Field("fillRect", fillRect_);
    v.Field("handleRect", handleRect_);
    v.Field("direction", directionName_);
    v.Field("interactable", interactable_);
    bool known = false;
    for (const auto& d : kDirections)
        if (directionName_ == d.name) {
            direction_ = static_cast<Direction>(d.direction);
            known = true;
        }
    // An unknown name leaves direction_ as it was.
    if (!known) Log::Error("Slider " + name() + ": unknown direction \"" + directionName_ + "\"");
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    value_ = Clamp(value_, lo, hi);
}

}  // namespace hi
