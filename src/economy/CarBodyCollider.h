#pragma once
// The car's body: notices when the car drives into or out of a building zone and does what
// the zone stands for (selling the load, opening a building's window).

#include "platform/scene/Component.h"

namespace hi {

class BuildingZone;

class CarBodyCollider final : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    BuildingZone* CurrentZone() const { return curBuildingZone.Get(); }

private:
    void TouchBuild(Collider& other);

    Ref<BuildingZone> curBuildingZone;
};

}  // namespace hi
