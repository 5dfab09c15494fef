#pragma once
// A button of the ad test screens, pressed with a key until the screens get real UI buttons:
// calls `handler` ("OnTestBtnClick" or "OnShowBtnClick") of the TestSdk or Interstitial
// component on `target`.

#include <string>

#include "platform/scene/Engine.h"

namespace hi {

class AdTestButton final : public Component {
public:
    Ref<GameObject> target;
    std::string handler;
    // Key label, as Input names keys ("R", "Space").
    std::string key;

    // The button's click: calls the handler.
    void Click();

    void Awake() override;
    void Update() override;
    void Reflect(FieldVisitor& v) override;
};

}  // namespace hi
