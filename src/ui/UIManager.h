#pragma once
// The scene's one window manager: it holds every window and both fly-in reward effects and
// opens them. A window closes itself by deactivating its own object.
//
// Adding a window: put its object under the canvas (tools/islands/hud_scene.py), give the
// manager a `Ref<TheWindow>` field wired there, list it in Reflect and OpenWindowNames, and
// write its Show…UI (and its line in CloseAllUI if the building zones close it). Windows
// still to come are held as the object they will live on until their component exists.

#include <string>
#include <vector>

#include "core/BuildType.h"
#include "core/SingletonMono.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "ui/WindowKeys.h"

namespace hi {

class MainWindow;
class DownloadWindow;
class UnlockWindow;
class SettingWindow;
class WelcomeBackWindow;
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
    Ref<GameObject> m_UpgradeWindow;  // UpgradeWindow
    Ref<DownloadWindow> m_DownloadWindow;
    Ref<GameObject> m_MapWindow;  // MapWindow
    Ref<UnlockWindow> m_UnlockWindow;
    Ref<SettingWindow> m_SettingWindow;
    Ref<GameObject> m_ShopWindow;      // ShopWindow; held, never shown or hidden here
    Ref<GameObject> m_SkinShopWindow;  // SkinShopWindow
    Ref<WelcomeBackWindow> m_WelcomeBackWindow;
    Ref<GameObject> m_OpenRailwayWindow;  // OpenRailwayWindow
    Ref<GameObject> m_FarmWindow;         // FarmWindow
    Ref<UIGoldEffect> m_UIGoldEffect;
    Ref<UIGemEffect> m_UIGemEffect;

private:
    WindowKeys windowKeys;
};

}  // namespace hi
