#pragma once
// The windows the building zones open. The zones sit below the window manager, so they reach
// it through this interface: the window manager implements it and registers itself when it
// awakes (Register(this)), and unregisters when it goes.
//
//   if (BuildingWindows* ui = BuildingWindows::Current()) ui->ShowUpgradeUI();

#include "core/BuildType.h"

namespace hi {

class BuildingWindows {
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

    // The registered window manager; null while none is (test worlds without windows).
    static BuildingWindows* Current() { return current_; }
    static void Register(BuildingWindows* windows) { current_ = windows; }
    // Clears the registration only if `windows` is the one registered.
    static void Unregister(BuildingWindows* windows) {
        if (current_ == windows) current_ = nullptr;
    }

private:
    static inline BuildingWindows* current_ = nullptr;
};

}  // namespace hi
