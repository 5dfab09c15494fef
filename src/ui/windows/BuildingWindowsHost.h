#pragma once
// Hands the building zones' window requests to the window manager. The zones sit below the
// user interface and reach it through BuildingWindows; this component, placed in the main
// scene, registers itself as that and passes every request on to UIManager.

#include "events/BuildingWindows.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hi {

class BuildingWindowsHost final : public Component, public BuildingWindows {
public:
    void Awake() override;

    void ShowUpgradeUI() override;
    void ShowMapUI() override;
    void ShowSkinShopUI() override;
    void ShowFarmUI() override;
    void ShowRailwayUI() override;
    void ShowUnlockUI(BuildType kind) override;
    void CloseAllUI() override;

private:
    Connection registration;
};

}  // namespace hi
