#pragma once
// Opens the windows of the buildings while the car stands in their zones: the upgrade window
// and the island map. Buildings whose windows are not in the game yet (shop, farm, trolley,
// unlock notice) write a log line instead.

#include "core/BuildingWindows.h"
#include "platform/scene/Engine.h"

namespace hi {

class BuildingWindowsHost final : public Component, public BuildingWindows {
public:
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    void ShowUpgradeUI() override;
    void ShowMapUI() override;
    void ShowSkinShopUI() override;
    void ShowFarmUI() override;
    void ShowRailwayUI() override;
    void ShowUnlockUI(BuildType kind) override;
    void CloseAllUI() override;

    Ref<GameObject> m_UpgradeWindow;
    Ref<GameObject> m_MapWindow;
};

}  // namespace hi
