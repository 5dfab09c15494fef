/*
 * Ties a key press to a handler that the scene file names as text. Awake checks the pairing of
 * target and handler once, Update polls the key, and Click finds the component again and picks the
 * method by comparing the handler string.
 */
#include "ads/AdTestButton.h"

#include "ads/Interstitial.h"
#include "ads/TestSdk.h"
#include "platform/input/Input.h"

namespace hi {

static const ComponentRegistration<AdTestButton> kRegistration("AdTestButton");

void AdTestButton::Reflect(FieldVisitor& v) {
    v.Field("target", target);
    v.Field("handler", handler);
    v.Field("key", key);
}

void AdTestButton::Awake() {
    // A wrong binding is a broken scene file, not something to find out at the first click.
    const bool hasTestSdk = target && target->GetComponent<TestSdk>();
    const bool hasInterstitial = target && target->GetComponent<Interstitial>();
    // A target carrying both components passes with "OnTestBtnClick", and Click then runs the
    // handler of both.
    const bool known = (hasTestSdk && handler == "OnTestBtnClick") ||
                       (hasInterstitial && (handler == "OnTestBtnClick" || handler == "OnShowBtnClick"));
    if (!known)
        Engine::Get().ReportFatal("AdTestButton on \"" + gameObject()->name() + "\": handler \"" + handler +
                                  "\" needs a target with TestSdk (OnTestBtnClick) or Interstitial "
                                  "(OnTestBtnClick, OnShowBtnClick)");
}

void AdTestButton::Update() {
    // An empty key switches the keyboard off, which leaves direct calls of Click as the way to
    // press the button.
    if (!key.empty() && Input::GetKeyDown(key)) Click();
}

void AdTestButton::Click() {
    if (!target) return;
    if (auto* t = target->GetComponent<TestSdk>(); t && handler == "OnTestBtnClick") t->OnTestBtnClick();
    if (auto* i = target->GetComponent<Interstitial>()) {
        if (handler == "OnTestBtnClick") i->OnTestBtnClick();
        else if (handler == "OnShowBtnClick") i->OnShowBtnClick();
    }
}

}  // namespace hi
