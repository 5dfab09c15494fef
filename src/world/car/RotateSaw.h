#pragma once
// Spins a blade (or a group of blades) about the world's vertical axis at the speed of the
// rotation upgrade.

#include "events/EventManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hi {

class RotateSaw final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void Reflect(FieldVisitor& v) override { v.Field("m_Saw", m_Saw); }

    void SetSpeed();
    float Speed() const { return speed; }
    float Angle() const { return angle; }

    Ref<GameObject> m_Saw;

private:
    void UpgradeData(const EventArgs&) { SetSpeed(); }

    Subscription rotateSpeedSub;
    float speed = 270;  // degrees per second
    float angle = 0;
};

}  // namespace hi
