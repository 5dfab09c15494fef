#pragma once
// The HUD's honest ad contract: a small pill under the gear that counts down to the moment the
// next interstitial opens while the player plays ("Ad in 1:23"), read from the interstitial
// unit's own schedule; says "Ad soon" while the player is away from the screen and the idle
// rule may bring it sooner, and "Ad next" once one is due. Hidden while no interstitial is
// scheduled or one plays.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hi {

class Text;

class AdCountdown final : public Component {
public:
    void Update() override;
    void Reflect(FieldVisitor& v) override;

    // The pill (shown or hidden) and its label.
    Ref<GameObject> m_Pill;
    Ref<Text> m_Text;

    // What the label says for `seconds` to go ("Ad in 0:05"); whole seconds, rounded up, so
    // "0:00" never shows before the ad.
    static std::string Caption(float seconds);
    // What it says while the ad's time depends on whether the player comes back.
    static constexpr const char* kWhenIdle = "Ad soon";

private:
    std::string shown;
};

}  // namespace hi
