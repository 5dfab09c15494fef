#pragma once
// The car's body: notices when the car drives into or out of a building zone and does what
// the zone stands for (selling the load, loading the trolley, opening a building's window).
// Selling and loading happen as the car drives in; a window opens only once the car has
// stopped on the pad, so driving across a pad on the way elsewhere opens nothing.

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace hi {

class BuildingZone;

class CarBodyCollider final : public Component {
public:
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // A car moving less than this in a physics step (units) stands still on its pad.
    static constexpr float kStoppedStep = 0.01f;

    // The zone whose window the car opened last and has not left yet.
    BuildingZone* CurrentZone() const { return curBuildingZone.Get(); }

private:
    void TouchBuild(Collider& other);
    // Opens `zone`'s window once the car stands still in it.
    void OpenWhenStopped(BuildingZone* zone);

    Ref<BuildingZone> curBuildingZone;
    // The zone the car drove into whose window waits for the car to stop.
    Ref<BuildingZone> waitingZone;
    // The car's position at the start of this physics step, and how far it moved in the last.
    Vec3 stepStart{};
    float lastStep = 0;
};

}  // namespace hi
