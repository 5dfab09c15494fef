#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIModule.h"

namespace hi {

static const ComponentRegistration<ScrollRect> kRegistration("ScrollRect");

namespace {

constexpr float kStopSpeed = 1;  // pixels per second under which gliding stops

float FrameSeconds() {
    float dt = Engine::Get().unscaledDeltaTime();
    return dt > 0 ? dt : 1.0f / 60.0f;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::Range(float& loX, float& hiX, float& loY, float& hiY) const {
    RectTransform* view = viewport();
    RectTransform* c = content_.Get();
    loX = hiX = loY = hiY = 0;
    if (!view || !c) return;
    Rect v = view->WorldRect(), r = c->WorldRect();
    // Content taller than the view: its top stays at or above the view's top and its bottom
    // at or below the view's bottom. Shorter: its top stays at the view's top.
    loY = v.max.y - r.max.y;
    hiY = std::max(loY, v.min.y - r.min.y);
    // Horizontally likewise, with the left edges aligned when it is narrower.
    hiX = v.min.x - r.min.x;
    loX = std::min(hiX, v.max.x - r.max.x);
}

Vec2 ScrollRect::MoveContent(Vec2 delta) {
    RectTransform* c = content_.Get();
    if (!c) return {};
    float loX, hiX, loY, hiY;
    Range(loX, hiX, loY, hiY);
    Vec2 d{horizontal_ ? Clamp(delta.x, loX, hiX) : 0, vertical_ ? Clamp(delta.y, loY, hiY) : 0};
    if (d.x != 0 || d.y != 0) {
        Vec3 p = c->transform()->position();
        c->transform()->SetPosition({p.x + d.x, p.y + d.y, p.z});
    }
    return d;
}

float ScrollRect::verticalNormalizedPosition() const {
    float loX, hiX, loY, hiY;
    Range(loX, hiX, loY, hiY);
    return hiY > loY ? hiY / (hiY - loY) : 1;
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    float loX, hiX, loY, hiY;
    Range(loX, hiX, loY, hiY);
    bool was = vertical_;
    vertical_ = true;
    MoveContent({0, hiY - Clamp01(v) * (hiY - loY)});
    vertical_ = was;
}

void ScrollRect::ScrollByWheel() {
    if (!content_) return;
    auto* ui = Engine::Get().GetModule<UIModule>();
    RectTransform* port = viewport();
    if (!ui || !port || !port->canvas()) return;
    for (const WheelState& turn : Input::Wheel()) {
        // Only the scroll view the mouse is over, and nothing drawn over it there.
        Graphic* under = ui->Raycast(turn.position);
        bool mine = false;
        for (Transform* t = under ? under->transform() : nullptr; t && !mine; t = t->parent())
            mine = t == transform();
        if (!mine) continue;
        // Turning up shows what lies above: the content moves down.
        const float step = kWheelStep * turn.notches * port->canvas()->scaleFactor();
        MoveContent(vertical_ ? Vec2(0, -step) : Vec2(step, 0));
        velocity_ = {};
    }
}

void ScrollRect::Update() {
    ScrollByWheel();
    if (dragging_) {
        // A finger held still has no speed left to glide with when it lifts.
        if (!movedThisFrame_) velocity_ = velocity_ * 0.5f;
        movedThisFrame_ = false;
        return;
    }
    if (!inertia_) return;
    if (std::abs(velocity_.x) < kStopSpeed && std::abs(velocity_.y) < kStopSpeed) {
        velocity_ = {};
        return;
    }
    float dt = FrameSeconds();
    velocity_ = velocity_ * std::pow(decelerationRate_, dt);
    Vec2 want = velocity_ * dt;
    Vec2 moved = MoveContent(want);
    // Reaching an edge ends the glide along that axis.
    if (std::abs(moved.x - want.x) > 1e-3f) velocity_.x = 0;
    if (std::abs(moved.y - want.y) > 1e-3f) velocity_.y = 0;
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    dragging_ = true;
    velocity_ = {};
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    Vec2 moved = MoveContent(e.delta);
    movedThisFrame_ = true;
    Vec2 speed = moved / FrameSeconds();
    velocity_ = velocity_ + (speed - velocity_) * 0.5f;
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::Reflect(FieldVisitor& v) {
    v.Field("content", content_);
    v.Field("viewport", viewport_);
    v.Field("vertical", vertical_);
    v.Field("horizontal", horizontal_);
    v.Field("inertia", inertia_);
    v.Field("decelerationRate", decelerationRate_);
}

}  // namespace hi
