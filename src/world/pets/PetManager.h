#pragma once
// Shows the player's pets in the world: every owned pet when the manager activates (while the
// farm is on), and a newly bought pet beside the car with a burst.

#include <vector>

#include "events/EventManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hi {

class PetManager final : public Component {
public:
    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Where a newly bought pet appears: 5 units up and 5 behind the car (world -z).
    static Vec3 UnlockSpot(Vec3 carPosition) { return Vec3(carPosition.x, 5, carPosition.z - 5); }

    // One pet object per pet id, all inactive in the scene.
    std::vector<Ref<GameObject>> PetList;
    Ref<GameObject> m_UnlockEffect;

private:
    void CreatePet();
    void UnlockPet(const EventArgs& ps);

    Subscription unlockPetSub;
};

}  // namespace hi
