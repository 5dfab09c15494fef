#include "platform/ui/Button.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/ClickHandlers.h"

namespace hi {

static const ComponentRegistration<Button> kRegistration("Button");

namespace {

std::string PathOf(const GameObject* go) {
    std::string path = go->name();
    for (Transform* t = go->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

}  // namespace

void Button::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    if (!on) pressed_ = false;
    ApplyTint();
}

Graphic* Button::targetGraphic() const {
    if (Graphic* g = targetGraphic_.Get()) return g;
    return GetComponent<Graphic>();
}

void Button::ApplyTint() {
    if (Graphic* g = targetGraphic())
        g->SetTint(!interactable_ ? disabledColor_ : pressed_ ? pressedColor_ : normalColor_);
}

void Button::Click() {
    // Copied: a handler may change this button (or close its window) while we go on.
    std::vector<std::string> names = onClickNames_;
    GameObject* fixedTarget = onClickTarget_.Get();
    for (const std::string& method : names) {
        GameObject* target = fixedTarget ? fixedTarget : ClickHandlers::FindUpward(*gameObject(), method);
        if (!target || !ClickHandlers::Call(*target, method))
            Log::Error("Button " + PathOf(gameObject()) + ": no component handles " + method);
    }
    onClick_.Raise();
}

std::string Button::UnboundHandler() const {
    for (const std::string& method : onClickNames_) {
        GameObject* target =
            onClickTarget_ ? onClickTarget_.Get() : ClickHandlers::FindUpward(*gameObject(), method);
        if (!target || !ClickHandlers::Has(*target, method)) return method;
    }
    return {};
}

void Button::Start() {
    // Scene files are checked as they load (UIModule::CheckBuiltScene); a button made by code
    // or from a template still shows a misspelt handler in the log before any click.
    if (std::string method = UnboundHandler(); !method.empty())
        Log::Error("Button " + PathOf(gameObject()) + ": no component handles " + method);
    ApplyTint();
}

void Button::AimScale() {
    if (pressedScale_ == 1) return;
    // The rest scale is taken when a dip starts from rest, so a scale set by the scene or a
    // tween before the press comes back afterwards.
    if (pressed_ && !scaling_) restScale_ = transform()->localScale();
    scaling_ = true;
}

void Button::Update() {
    if (!scaling_) return;
    Vec3 target = pressed_ ? Vec3{restScale_.x * pressedScale_, restScale_.y * pressedScale_, restScale_.z}
                           : restScale_;
    Vec3 now = transform()->localScale();
    // About 0.1 s to settle, in real time so a paused game's buttons still answer.
    float k = 1 - std::exp(-Engine::Get().unscaledDeltaTime() * 30);
    Vec3 next = now + (target - now) * k;
    Vec3 d = target - next;
    if (std::abs(d.x) + std::abs(d.y) + std::abs(d.z) < 1e-3f) {
        next = target;
        scaling_ = pressed_;  // a held button keeps its dip; a released one is done
    }
    transform()->SetLocalScale(next);
}

void Button::OnEnable() {
    pressed_ = false;
    ApplyTint();
}

void Button::OnDisable() {
    pressed_ = false;
    ApplyTint();
    // A button hidden while held must not come back shrunk.
    if (scaling_) {
        transform()->SetLocalScale(restScale_);
        scaling_ = false;
    }
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!interactable_) return;
    pressed_ = true;
    AimScale();
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    bool was = pressed_;
    pressed_ = false;
    if (was) AimScale();
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!interactable_ || !isActiveAndEnabled()) return;
    // One line per click lets a log (and a scenario's reader) follow what the player pressed.
    Log::Info("click " + PathOf(gameObject()));
    Click();
}

void Button::Reflect(FieldVisitor& v) {
    v.Field("interactable", interactable_);
    v.Field("targetGraphic", targetGraphic_);
    v.Field("normalColor", normalColor_);
    v.Field("pressedColor", pressedColor_);
    v.Field("disabledColor", disabledColor_);
    v.Field("onClick", onClickNames_);
    v.Field("onClickTarget", onClickTarget_);
    v.Field("pressedScale", pressedScale_);
}

}  // namespace hi
