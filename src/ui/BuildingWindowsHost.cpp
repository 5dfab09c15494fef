/*
 * Switches the upgrade and map windows on and off by activating their objects; the other requests
 * only log. Each of the two is opened after closing both, so they replace one another. Awake
 * registers the host and OnDestroy takes it off again, so the registration ends with the
 * component.
 */
#include "ui/BuildingWindowsHost.h"

#include <string>

#include "platform/log/Log.h"

namespace hi {

static const ComponentRegistration<BuildingWindowsHost> kRegistration("BuildingWindowsHost");

void BuildingWindowsHost::Reflect(FieldVisitor& v) {
    v.Field("m_UpgradeWindow", m_UpgradeWindow);
    v.Field("m_MapWindow", m_MapWindow);
}

void BuildingWindowsHost::Awake() {
    Register(this);
}

void BuildingWindowsHost::OnDestroy() {
    Unregister(this);
}

void BuildingWindowsHost::ShowUpgradeUI() {
    CloseAllUI();
    if (GameObject* w = m_UpgradeWindow.Get()) w->SetActive(true);
}

void BuildingWindowsHost::ShowMapUI() {
    CloseAllUI();
    if (GameObject* w = m_MapWindow.Get()) w->SetActive(true);
}

// Unlike the two methods above, this does not close a window that is already open.
void BuildingWindowsHost::ShowSkinShopUI() {
    Log::Info("skin shop: no window yet");
}

void BuildingWindowsHost::ShowFarmUI() {
    Log::Info("farm: no window yet");
}

void BuildingWindowsHost::ShowRailwayUI() {
    Log::Info("trolley: no window yet");
}

void BuildingWindowsHost::ShowUnlockUI(BuildType kind) {
    Log::Info("building " + std::to_string(static_cast<int>(kind)) + " is locked");
}

void BuildingWindowsHost::CloseAllUI() {
    // A window that is not set gives null and is skipped.
    for (const Ref<GameObject>& w : {m_UpgradeWindow, m_MapWindow})
        if (GameObject* g = w.Get()) g->SetActive(false);
}

}  // namespace hi
