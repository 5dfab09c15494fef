#pragma once
// Spins the car's wheels while the joystick is dragged.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"
#include "world/input/Joystick.h"

namespace hi {

class WheelRotate final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Reflect(FieldVisitor& v) override { v.Field("m_Wheels", m_Wheels); }

    std::vector<Ref<GameObject>> m_Wheels;

private:
    Connection dragListener;
    Connection releaseListener;
    bool isRotate = false;
    // One angle shared by all wheels and advanced once per wheel, so neighbours differ by a step.
    float angle = 360;
};

}  // namespace hi
