#include "platform/ui/Button.h"

#include "platform/log/Log.h"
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
    onClick_.Invoke();
}

void Button::Start() {
    // Bindings are checked once, so a misspelt handler shows in the log before any click.
    for (const std::string& method : onClickNames_) {
        GameObject* target =
            onClickTarget_ ? onClickTarget_.Get() : ClickHandlers::FindUpward(*gameObject(), method);
        if (!target || !ClickHandlers::Has(*target, method))
            Log::Error("Button " + PathOf(gameObject()) + ": no component handles " + method);
    }
    ApplyTint();
}

void Button::OnEnable() {
    pressed_ = false;
    ApplyTint();
}

void Button::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!interactable_) return;
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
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
}

}  // namespace hi
