#pragma once
// What the seven upgrades cost and what buying one does, read from their rows (economy/Upgrades.h).
// Prices come from the configuration table's row for the level the upgrade is at (the last row
// beyond the table), in the upgrade's price column; an upgrade with a maximum costs nothing more
// from it on. A bought level is saved and announced at once, so the car applies it.
//
//   int price = UpgradeShop::GetCost(Upgrade::CarSpeed);   // -1: at the maximum
//   if (UpgradeShop::CanAfford(price)) UpgradeShop::BuyWithGold(Upgrade::CarSpeed, price);

#include <string_view>

#include "economy/Upgrades.h"

namespace hi {

class UpgradeShop {
public:
    // The saved level of `kind` (1 for a value that names no upgrade).
    static int Level(Upgrade kind);
    // Gold to go from `level` to the next; -1 at the maximum. A value that names no upgrade
    // costs 100 × level.
    static int GetCost(Upgrade kind, int level);
    // The same at the upgrade's saved level.
    static int GetCost(Upgrade kind) { return GetCost(kind, Level(kind)); }
    // Gold equal to the price is enough; a maximum (-1) is never affordable.
    static bool CanAfford(int price);
    // Takes `price` gold, then raises the level. False (and nothing changes) when the price
    // is not affordable.
    static bool BuyWithGold(Upgrade kind, int price);
    // Raises the level by one, saves it and broadcasts the upgrade's event (also the reward
    // of a watched video). A value that names no upgrade does nothing.
    static void DoUpgrade(Upgrade kind);
    // The rewarded-video placement of `kind`.
    static std::string_view Placement(Upgrade kind);
    // The level bar: tenths within the current block of ten levels (full at 11).
    static float SliderValue(int level);

    // Gold paid for upgrades during this run (videos pay none).
    static float GoldSpent() { return goldSpent; }

private:
    static inline float goldSpent = 0;
};

}  // namespace hi
