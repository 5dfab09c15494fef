#pragma once
// Diagnostic screen: loads and shows interstitials straight through the ad SDK, logs the
// SDK's answers and shows the SDK manager's interstitial counter. Its requests also move the
// interstitial unit, whose handlers hear the same notifications.

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"
#include "platform/ui/Text.h"

namespace hi {

class Interstitial final : public Component {
public:
    Ref<Text> text;

    // Bound to the screen's load button.
    void OnTestBtnClick();
    // Bound to the screen's show button.
    void OnShowBtnClick();
    // What the label shows; empty without a label.
    std::string GetText() const { return text ? text->text() : std::string(); }

    void OnEnable() override;
    void Update() override;
    void Reflect(FieldVisitor& v) override;

private:
    // Subscribed on the first activation and kept while inactive, so that a screen shown
    // again does not log every notification twice; dropped with the component.
    std::vector<Connection> adEvents;
};

}  // namespace hi
