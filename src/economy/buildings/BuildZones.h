#pragma once
// The zones of the buildings that open a window while the car stands in them: upgrades, the
// island map, the skin shop, the farm and the factory. A building still locked opens its
// unlock notice instead.

#include "economy/buildings/BuildingZone.h"

namespace hi {

class BuildZone_Upgrade final : public BuildingZone {
public:
    void OpenUpgradeUI() override;
};

class BuildZone_Map final : public BuildingZone {
public:
    void OpenUpgradeUI() override;
};

class BuildZone_Shop final : public BuildingZone {
public:
    void OpenUpgradeUI() override;
};

// Unlocked, the farm opens only while its remote switch is on.
class BuildZone_Farm final : public BuildingZone {
public:
    void OpenUpgradeUI() override;
};

// Unlocked, the factory opens nothing yet.
class BuildZone_Factory final : public BuildingZone {
public:
    void OpenUpgradeUI() override;
};

}  // namespace hi
