#pragma once
// The windows the window manager opens over the HUD, one row each: the object under the
// canvas, its path, the manager's scene field it is wired to, and how the manager and the
// autopilot treat it. The rows stand in the order of the manager's fields, the order the
// state line lists open windows in.

#include <cstddef>
#include <string_view>

#include "config/ScenePaths.h"

namespace hi {

enum class WindowId {
    Upgrade,
    Download,
    Map,
    Unlock,
    Setting,
    Shop,
    SkinShop,
    WelcomeBack,
    OpenRailway,
    Farm
};

struct WindowRow {
    WindowId id;
    const char* name;   // its object under the canvas, as the state line names it
    const char* path;   // that object's path; nullptr while the scene has no such window
    const char* field;  // the window manager's field the scene wires it to
    bool closesOthers;  // opening it closes the windows CloseAllUI closes first
    bool closedByCloseAll;
    bool answeredByAutopilot;  // the autopilot answers it when it is the topmost window
};

inline constexpr WindowRow kWindows[] = {
    {WindowId::Upgrade, "UpgradeWindow", paths::upgrade::Root, "m_UpgradeWindow", true, true, true},
    {WindowId::Download, "DownloadWindow", paths::download::Root, "m_DownloadWindow", false, false, true},
    {WindowId::Map, "MapWindow", paths::map::Root, "m_MapWindow", false, true, true},
    {WindowId::Unlock, "UnlockWindow", paths::unlock::Root, "m_UnlockWindow", true, true, true},
    {WindowId::Setting, "SettingWindow", paths::settings::Root, "m_SettingWindow", false, true, false},
    // Held, never shown or hidden by the manager.
    {WindowId::Shop, "ShopWindow", nullptr, "m_ShopWindow", false, false, false},
    {WindowId::SkinShop, "SkinShopWindow", paths::skinShop::Root, "m_SkinShopWindow", true, true, true},
    {WindowId::WelcomeBack, "WelcomeBackWindow", paths::welcomeBack::Root, "m_WelcomeBackWindow", false,
     false, true},
    {WindowId::OpenRailway, "OpenRailwayWindow", paths::railway::Root, "m_OpenRailwayWindow", false, true,
     true},
    {WindowId::Farm, "FarmWindow", paths::farm::Root, "m_FarmWindow", true, true, true},
};

inline constexpr std::size_t kWindowCount = std::size(kWindows);

constexpr const WindowRow& RowOf(WindowId id) {
    return kWindows[static_cast<std::size_t>(id)];
}

// The row of the window whose object is named `name`, or nullptr when no window is.
constexpr const WindowRow* FindWindow(std::string_view name) {
    for (const WindowRow& row : kWindows)
        if (name == row.name) return &row;
    return nullptr;
}

namespace detail {
// Each row stands at its id's place, a window's field is "m_" and its name, and its object is
// the canvas's child of that name (the scene generator holds the scene to the same rule).
constexpr bool RowsMatchTheirIdsAndPaths() {
    const std::string_view canvas(paths::Canvas);
    for (std::size_t i = 0; i < kWindowCount; ++i) {
        const WindowRow& row = kWindows[i];
        if (static_cast<std::size_t>(row.id) != i) return false;
        const std::string_view field(row.field);
        if (!field.starts_with("m_") || field.substr(2) != row.name) return false;
        if (!row.path) continue;
        const std::string_view path(row.path), name(row.name);
        if (path.size() != canvas.size() + 1 + name.size() || !path.starts_with(canvas) ||
            path[canvas.size()] != '/' || !path.ends_with(name))
            return false;
    }
    return true;
}
}  // namespace detail
static_assert(detail::RowsMatchTheirIdsAndPaths());

}  // namespace hi
