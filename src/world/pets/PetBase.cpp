#include "world/pets/PetBase.h"

#include <cmath>

#include "platform/render/Animator.h"

namespace hi {

static const ComponentRegistration<PetBase> kRegistration("PetBase");

void PetBase::Reflect(FieldVisitor& v) {
    v.Field("m_Player", m_Player);
    v.Field("m_AnimCtr", m_AnimCtr);
}

void PetBase::Start() {
    if (Animator* anim = m_AnimCtr.Get()) anim->Play("Fly");
}

void PetBase::Update() {
    GameObject* player = m_Player.Get();
    if (!player) return;
    const Vec3 target = player->transform()->position();
    const Vec3 self = transform()->position();
    const float dx = target.x - self.x;
    const float dz = target.z - self.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    if (d > kStartFollow)
        isFollow = true;
    else if (!isFollow)
        return;
    // The frame under 5 units still makes its step.
    if (d < kStopFollow) isFollow = false;
    // A fixed part of the way per frame, on all three axes: the pet also sinks toward the car.
    transform()->SetPosition(self + (target - self) * kStep);
    transform()->LookAt(target);
}

}  // namespace hi
