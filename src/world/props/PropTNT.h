#pragma once
// A TNT block on the field: anything but a blade touching it (the car's body) sets it off.
// It takes nothing from the player and gives nothing.

#include "platform/scene/GameObject.h"
#include "world/props/PropBase.h"

namespace hi {

class PropTNT final : public PropBase {
public:
    void OnTriggerEnter(Collider& other) override;
    void Reflect(FieldVisitor& v) override { v.Field("m_BombEffect", m_BombEffect); }

    Ref<GameObject> m_BombEffect;
};

}  // namespace hi
