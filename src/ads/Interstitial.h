#pragma once
// Diagnostic screen: loads and shows interstitials straight through the ad SDK, logs the
// SDK's answers and shows the SDK manager's interstitial counter. Its requests also move the
// interstitial unit, whose handlers hear the same notifications.

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/sdk/SdkEvent.h"

namespace hi {

class Interstitial final : public Component {
public:
    // The label object; its text is `GetText()` until the UI's text widget draws it.
    Ref<GameObject> text;

    // Bound to the screen's load button.
    void OnTestBtnClick();
    // Bound to the screen's show button.
    void OnShowBtnClick();
    const std::string& GetText() const { return labelText; }

    void OnEnable() override;
    void Update() override;
    void Reflect(FieldVisitor& v) override;

private:
    std::string labelText;
    // Subscribed on the first activation and kept while inactive, so that a screen shown
    // again does not log every notification twice; dropped with the component.
    std::vector<SdkConnection> adEvents;
};

}  // namespace hi
