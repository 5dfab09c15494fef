#pragma once
// The car's body: notices when the car drives into or out of a building zone and does what
// the zone stands for (selling the load, loading the trolley, opening a building's window).

#include "platform/scene/Component.h"

namespace hi {

class BuildingZone;

class CarBodyCollider final : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // The zone whose window the car opened last and has not left yet.
    BuildingZone* CurrentZone() const { return curBuildingZone.Get(); }

private:
    void TouchBuild(Collider& other);

    Ref<BuildingZone> curBuildingZone;
};

}  // namespace hi
