/*
 * Opens and closes the windows by switching their objects on and off. A call such as ShowFarmUI
 * goes through Show, which reads the window's row in kWindows, runs CloseAllUI first where the row
 * asks for it, and then activates the object. A window's id is both its row in that table and its
 * slot in m_Windows, which Reflect exposes under the row's field name.
 */
#include "ui/UIManager.h"

#include "platform/scene/Engine.h"
#include "ui/hud/MainWindow.h"
#include "ui/hud/StarReward.h"
#include "ui/hud/UIRewardEffect.h"
#include "ui/windows/UnlockWindow.h"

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
    for (const WindowRow& row : kWindows) v.Field(row.field, m_Windows[static_cast<std::size_t>(row.id)]);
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

void UIManager::SetWindowShown(WindowId id, bool shown) {
    if (GameObject* go = Window(id)) go->SetActive(shown);
}

void UIManager::Show(WindowId id) {
    // Closing has to come first, because the closed set can include the window being opened: with
    // Farm already open, Show(Farm) switches it off and on again, while the reverse order would
    // leave it hidden.
    if (RowOf(id).closesOthers) CloseAllUI();
    SetWindowShown(id, true);
}

void UIManager::ShowUpgradeUI() {
    Show(WindowId::Upgrade);
}

void UIManager::ShowDownloadUI() {
    Show(WindowId::Download);
}

void UIManager::ShowMapUI() {
    Show(WindowId::Map);
}

void UIManager::ShowUnlockUI(BuildType buildType) {
    Show(WindowId::Unlock);
    if (GameObject* go = Window(WindowId::Unlock))
        if (auto* w = go->GetComponent<UnlockWindow>()) w->ShowUnlockInfo(buildType);
}

void UIManager::ShowRailwayUI() {
    Show(WindowId::OpenRailway);
}

void UIManager::ShowFarmUI() {
    Show(WindowId::Farm);
}

void UIManager::ShowSkinShopUI() {
    Show(WindowId::SkinShop);
}

void UIManager::ShowSettingUI() {
    Show(WindowId::Setting);
}

void UIManager::ShowWelcomeBackUI() {
    Show(WindowId::WelcomeBack);
}

void UIManager::CloseAllUI() {
    for (const WindowRow& row : kWindows)
        if (row.closedByCloseAll) SetWindowShown(row.id, false);
}

std::vector<GameObject*> UIManager::OpenWindows() const {
    std::vector<GameObject*> open;
    auto add = [&open](const auto& window) {
        if (GameObject* go = ObjectOf(window); go && go->activeInHierarchy()) open.push_back(go);
    };
    // The star reward panel has no row in kWindows, so it is fetched through the HUD. The list
    // follows field order, not drawing order; its last entry need not be the topmost window.
    if (MainWindow* hud = m_MainWindow.Get()) add(hud->m_StarReward);
    for (const Ref<GameObject>& window : m_Windows) add(window);
    return open;
}

std::vector<std::string> UIManager::OpenWindowNames() const {
    std::vector<std::string> names;
    for (GameObject* go : OpenWindows()) names.push_back(go->name());
    return names;
}

void UIManager::Update() {
    // Runs with an empty list too: that call hides the focus ring after the last window closes.
    windowKeys.Update(OpenWindows());
}

}  // namespace hi
