#pragma once
// The scene's one window manager: it holds every window and both fly-in reward effects and
// opens them. A window closes itself by deactivating its own object.
//
// Adding a window: put its object under the canvas (tools/islands/hud_scene.py) and wire it
// to the manager's field there, give it a row in ui/WindowId.h (that field's name, whether
// CloseAllUI closes it) and write its Show…UI.

#include <array>
#include <string>
#include <vector>

#include "events/BuildType.h"
#include "events/SingletonMono.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "ui/WindowId.h"
#include "ui/WindowKeys.h"

namespace hi {

class MainWindow;
class UIGoldEffect;
class UIGemEffect;

class UIManager final : public SingletonMono<UIManager, SingletonRule::SelfRegistered> {
public:
    // Null until the manager in the main scene awakes; never cleared.

    void ShowGoldEffect();
    void ShowGemEffect();
    void ShowUpgradeUI();
    void ShowDownloadUI();
    void ShowMapUI();
    void ShowUnlockUI(BuildType buildType);
    void ShowRailwayUI();
    void ShowFarmUI();
    void ShowSkinShopUI();
    void ShowSettingUI();
    void ShowWelcomeBackUI();
    // Closes upgrade, map, unlock, setting, skin shop, railway opening and farm windows, in
    // this order; the HUD, download, welcome-back and shop windows and the effects stay.
    void CloseAllUI();

    MainWindow* GetMainWindow() const { return m_MainWindow.Get(); }
    // The window's object, or nullptr when the scene wires none.
    GameObject* Window(WindowId id) const { return m_Windows[static_cast<std::size_t>(id)].Get(); }
    // Names of the windows open now (panels over the HUD, the star reward panel included), in
    // the order of the manager's fields; for the state line.
    std::vector<std::string> OpenWindowNames() const;

    // The windows open now, as objects (see OpenWindowNames).
    std::vector<GameObject*> OpenWindows() const;

    void Awake() override;
    // Escape and the gamepad's buttons on the topmost window (WindowKeys).
    void Update() override;
    void Reflect(FieldVisitor& v) override;

    Ref<MainWindow> m_MainWindow;
    // Each window's object, at its WindowId, wired by the field its row names.
    std::array<Ref<GameObject>, kWindowCount> m_Windows;
    Ref<UIGoldEffect> m_UIGoldEffect;
    Ref<UIGemEffect> m_UIGemEffect;

private:
    // Shows the window, closing those CloseAllUI closes first where its row says so.
    void Show(WindowId id);
    void SetWindowShown(WindowId id, bool shown);

    WindowKeys windowKeys;
};

}  // namespace hi
