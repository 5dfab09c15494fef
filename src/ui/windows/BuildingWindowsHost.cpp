/*
 * Registers itself as the receiver of window requests when it wakes, then forwards each one to
 * UIManager. The manager is looked up anew on every call, and a request made while there is none
 * is dropped silently.
 */
#include "ui/windows/BuildingWindowsHost.h"

#include "platform/scene/Engine.h"
#include "ui/UIManager.h"

namespace hi {

static const ComponentRegistration<BuildingWindowsHost> kRegistration("BuildingWindowsHost");

void BuildingWindowsHost::Awake() {
    // The connection is kept in a member, so it is held as long as this component exists.
    registration = Register(this);
}

void BuildingWindowsHost::ShowUpgradeUI() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowUpgradeUI();
}
void BuildingWindowsHost::ShowMapUI() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowMapUI();
}
void BuildingWindowsHost::ShowSkinShopUI() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowSkinShopUI();
}
void BuildingWindowsHost::ShowFarmUI() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowFarmUI();
}
void BuildingWindowsHost::ShowRailwayUI() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowRailwayUI();
}
void BuildingWindowsHost::ShowUnlockUI(BuildType kind) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowUnlockUI(kind);
}
void BuildingWindowsHost::CloseAllUI() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseAllUI();
}

}  // namespace hi
