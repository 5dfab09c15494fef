#pragma once
// A pet in the world: it flies (animator state "Fly") and follows the car loosely. It hangs
// back until the car is more than 7 units away on the ground, then glides after it, always
// facing it, until it is within 5 units again.

#include "platform/scene/Engine.h"

namespace hi {

class Animator;

class PetBase final : public Component {
public:
    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    bool IsFollow() const { return isFollow; }

    // Ground distance beyond which an idle pet sets off, and under which a following one stops.
    static constexpr float kStartFollow = 7;
    static constexpr float kStopFollow = 5;
    // Part of the way to the car made each frame while following.
    static constexpr float kStep = 0.005f;

    Ref<GameObject> m_Player;
    Ref<Animator> m_AnimCtr;

private:
    bool isFollow = false;
};

}  // namespace hi
