/*
 * Prices and applies upgrades through their rows, which name the level getter, the raise method,
 * the price column, the cap and the event. The cap acts through the price: GetCost answers -1,
 * CanAfford refuses it and BuyWithGold stops there.
 */
#include "economy/buildings/UpgradeShop.h"

#include "config/ConfigManager.h"
#include "events/EventManager.h"
#include "save/UserData.h"

namespace hi {

int UpgradeShop::Level(Upgrade kind) {
    const UpgradeRow* row = FindUpgradeRow(kind);
    return row ? (UserData::Instance().*row->level)() : 1;
}

int UpgradeShop::GetCost(Upgrade kind, int level) {
    const UpgradeRow* row = FindUpgradeRow(kind);
    if (!row) return 100 * level;
    // A cap of 0 or less means no maximum.
    if (row->cap > 0 && level >= row->cap) return -1;
    return ConfigManager::Instance().GetUpgradeConfigs(level).*row->price;
}

bool UpgradeShop::CanAfford(int price) {
    // Without the sign check, the -1 of a maximum would pass even with no gold.
    return price >= 0 && UserData::Instance().gold() >= static_cast<float>(price);
}

bool UpgradeShop::BuyWithGold(Upgrade kind, int price) {
    if (!CanAfford(price)) return false;
    // The gold broadcast comes first: rows refresh with the old level, then the new.
    const UserData::SaveTogether together;
    UserData::Instance().SubGold(price);
    goldSpent += static_cast<float>(price);
    DoUpgrade(kind);
    return true;
}

void UpgradeShop::DoUpgrade(Upgrade kind) {
    const UpgradeRow* row = FindUpgradeRow(kind);
    if (!row) return;
    (UserData::Instance().*row->raise)();
    EventManager::Instance().Broadcast(row->event, EventArgs::Empty());
}

std::string_view UpgradeShop::Placement(Upgrade kind) {
    const UpgradeRow* row = FindUpgradeRow(kind);
    return row ? row->placement : std::string_view();
}

// Level 5 gives 0.4, level 11 gives 1.0 and level 12 starts over at 0.1.
float UpgradeShop::SliderValue(int level) {
    int x = level - 1;
    if (level >= 12 && (level - 1) % 10 != 0) x = (level - 1) % 10;
    return static_cast<float>(x) / 10.0f;
}

}  // namespace hi
