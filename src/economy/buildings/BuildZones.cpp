/*
 * Chooses which window a building opens when the car calls on it. No state is kept here: the
 * current window service and the saved unlocks are asked each time, so a new unlock counts from
 * the next call. Without a current BuildingWindows, nothing opens.
 */
#include "economy/buildings/BuildZones.h"

#include "config/ABTestManager.h"
#include "save/UserData.h"

namespace hi {

static const ComponentRegistration<BuildZone_Upgrade> kUpgrade("BuildZone_Upgrade");
static const ComponentRegistration<BuildZone_Map> kMap("BuildZone_Map");
static const ComponentRegistration<BuildZone_Shop> kShop("BuildZone_Shop");
static const ComponentRegistration<BuildZone_Farm> kFarm("BuildZone_Farm");
static const ComponentRegistration<BuildZone_Factory> kFactory("BuildZone_Factory");

void BuildZone_Upgrade::OpenUpgradeUI() {
    if (BuildingWindows* ui = BuildingWindows::Current()) ui->ShowUpgradeUI();
}

void BuildZone_Map::OpenUpgradeUI() {
    if (BuildingWindows* ui = BuildingWindows::Current()) ui->ShowMapUI();
}

void BuildZone_Shop::OpenUpgradeUI() {
    BuildingWindows* ui = BuildingWindows::Current();
    if (!ui) return;
    if (UserData::Instance().IsUnlockShop())
        ui->ShowSkinShopUI();
    else
        ui->ShowUnlockUI(BuildType::Shop);
}

void BuildZone_Farm::OpenUpgradeUI() {
    BuildingWindows* ui = BuildingWindows::Current();
    if (!ui) return;
    // The lock is asked before the remote switch: a locked farm shows its unlock notice even while
    // the switch is off, and an unlocked one then shows nothing.
    if (!UserData::Instance().IsUnlockFarm())
        ui->ShowUnlockUI(BuildType::Farm);
    else if (ABTestManager::Instance()->GetAB_Farm_switch())
        ui->ShowFarmUI();
}

void BuildZone_Factory::OpenUpgradeUI() {
    BuildingWindows* ui = BuildingWindows::Current();
    if (ui && !UserData::Instance().IsUnlockFactory()) ui->ShowUnlockUI(BuildType::Factory);
}

}  // namespace hi
