#pragma once
// The windows the building zones open. The zones sit below the window manager, so they reach
// it through this interface: the window manager implements it and registers itself when it
// awakes (Register(this)); the registration it keeps ends when it goes.
//
//   if (BuildingWindows* ui = BuildingWindows::Current()) ui->ShowUpgradeUI();

#include "events/BuildType.h"
#include "platform/scene/Service.h"

namespace hi {

class BuildingWindows : public Service<BuildingWindows> {
public:
    virtual ~BuildingWindows() = default;

    virtual void ShowUpgradeUI() = 0;
    virtual void ShowMapUI() = 0;
    virtual void ShowSkinShopUI() = 0;
    virtual void ShowFarmUI() = 0;
    virtual void ShowRailwayUI() = 0;
    // The notice that `kind` is still locked, naming the island that unlocks it.
    virtual void ShowUnlockUI(BuildType kind) = 0;
    virtual void CloseAllUI() = 0;
};

}  // namespace hi
