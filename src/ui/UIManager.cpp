#include "ui/UIManager.h"

#include "platform/scene/Engine.h"
#include "ui/hud/MainWindow.h"
#include "ui/hud/StarReward.h"
#include "ui/hud/UIRewardEffect.h"
#include "ui/windows/DownloadWindow.h"
#include "ui/windows/SettingWindow.h"
#include "ui/windows/UnlockWindow.h"
#include "ui/windows/WelcomeBackWindow.h"

namespace hi {
namespace {

const ComponentRegistration<UIManager> kRegistration("UIManager");

// Showing a window is activating its object; a window not wired in the scene is skipped.
GameObject* ObjectOf(const Ref<GameObject>& window) {
    return window.Get();
}
template <class T>
GameObject* ObjectOf(const Ref<T>& window) {
    T* w = window.Get();
    return w ? w->gameObject() : nullptr;
}

template <class W>
void SetShown(const W& window, bool shown) {
    if (GameObject* go = ObjectOf(window)) go->SetActive(shown);
}

}  // namespace

void UIManager::Awake() {
    RegisterInstance();
}

void UIManager::Reflect(FieldVisitor& v) {
    v.Field("m_MainWindow", m_MainWindow);
    v.Field("m_UpgradeWindow", m_UpgradeWindow);
    v.Field("m_DownloadWindow", m_DownloadWindow);
    v.Field("m_MapWindow", m_MapWindow);
    v.Field("m_UnlockWindow", m_UnlockWindow);
    v.Field("m_SettingWindow", m_SettingWindow);
    v.Field("m_ShopWindow", m_ShopWindow);
    v.Field("m_SkinShopWindow", m_SkinShopWindow);
    v.Field("m_WelcomeBackWindow", m_WelcomeBackWindow);
    v.Field("m_OpenRailwayWindow", m_OpenRailwayWindow);
    v.Field("m_FarmWindow", m_FarmWindow);
    v.Field("m_UIGoldEffect", m_UIGoldEffect);
    v.Field("m_UIGemEffect", m_UIGemEffect);
}

void UIManager::ShowGoldEffect() {
    // Activating a playing effect does nothing, so a second reward shows no second burst.
    SetShown(m_UIGoldEffect, true);
}

void UIManager::ShowGemEffect() {
    SetShown(m_UIGemEffect, true);
}

void UIManager::ShowUpgradeUI() {
    CloseAllUI();
    SetShown(m_UpgradeWindow, true);
}

void UIManager::ShowDownloadUI() {
    SetShown(m_DownloadWindow, true);
}

void UIManager::ShowMapUI() {
    SetShown(m_MapWindow, true);
}

void UIManager::ShowUnlockUI(BuildType buildType) {
    CloseAllUI();
    SetShown(m_UnlockWindow, true);
    if (UnlockWindow* w = m_UnlockWindow.Get()) w->ShowUnlockInfo(buildType);
}

void UIManager::ShowRailwayUI() {
    SetShown(m_OpenRailwayWindow, true);
}

void UIManager::ShowFarmUI() {
    CloseAllUI();
    SetShown(m_FarmWindow, true);
}

void UIManager::ShowSkinShopUI() {
    CloseAllUI();
    SetShown(m_SkinShopWindow, true);
}

void UIManager::ShowSettingUI() {
    SetShown(m_SettingWindow, true);
}

void UIManager::ShowWelcomeBackUI() {
    SetShown(m_WelcomeBackWindow, true);
}

void UIManager::CloseAllUI() {
    SetShown(m_UpgradeWindow, false);
    SetShown(m_MapWindow, false);
    SetShown(m_UnlockWindow, false);
    SetShown(m_SettingWindow, false);
    SetShown(m_SkinShopWindow, false);
    SetShown(m_OpenRailwayWindow, false);
    SetShown(m_FarmWindow, false);
}

std::vector<GameObject*> UIManager::OpenWindows() const {
    std::vector<GameObject*> open;
    auto add = [&open](const auto& window) {
        if (GameObject* go = ObjectOf(window); go && go->activeInHierarchy()) open.push_back(go);
    };
    if (MainWindow* hud = m_MainWindow.Get()) add(hud->m_StarReward);
    add(m_UpgradeWindow);
    add(m_DownloadWindow);
    add(m_MapWindow);
    add(m_UnlockWindow);
    add(m_SettingWindow);
    add(m_ShopWindow);
    add(m_SkinShopWindow);
    add(m_WelcomeBackWindow);
    add(m_OpenRailwayWindow);
    add(m_FarmWindow);
    return open;
}

std::vector<std::string> UIManager::OpenWindowNames() const {
    std::vector<std::string> names;
    for (GameObject* go : OpenWindows()) names.push_back(go->name());
    return names;
}

void UIManager::Update() {
    windowKeys.Update(OpenWindows());
}

}  // namespace hi
