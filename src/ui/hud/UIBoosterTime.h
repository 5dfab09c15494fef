#pragma once
// Put on a booster's time display: prints the running booster's remaining time as
// minutes:seconds. UIBoosterBtn marks a booster's offer button and does nothing.

#include "events/BoosterType.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hi {

class Text;

class UIBoosterTime final : public Component {
public:
    // "4:05" for 245 s, "0:40" for 40 s; the seconds truncated toward zero.
    static std::string Format(float remainingSeconds);

    void Update() override;
    void Reflect(FieldVisitor& v) override;

    BoosterType boosterType() const { return static_cast<BoosterType>(m_BoosterType); }

    Ref<Text> m_TimeText;
    // The BoosterType's value. Held as an int: copies of a scene object carry int fields, and
    // the engine's enum fields do not survive the copy.
    int m_BoosterType = 0;
};

class UIBoosterBtn final : public Component {};

}  // namespace hi
