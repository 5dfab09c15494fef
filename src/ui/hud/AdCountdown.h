#pragma once
// The HUD's honest ad contract: a small pill under the gear that counts down to the moment the
// next interstitial may open ("Ad in 1:23"), read from the interstitial unit's own schedule,
// and says "Ad next" once one is due. Hidden while no interstitial is scheduled or one plays.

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

private:
    std::string shown;
};

}  // namespace hi
