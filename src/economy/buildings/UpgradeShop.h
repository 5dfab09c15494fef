#pragma once
// What the seven upgrades cost and what buying one does. Upgrade kinds by index: 0 blade
// count, 1 blade rotation speed, 2 blade size, 3 car capacity, 4 car speed, 5 trolley
// capacity, 6 trolley speed. Prices come from the configuration table's row for the level the
// upgrade is at (the last row beyond the table); blade count and both capacities stop at
// level 11 (and stay stopped above it, where a strengthening block can carry blade count). A bought level is
// saved and announced at once, so the car applies it.
//
//   int price = UpgradeShop::GetCost(index, level);   // -1: at the maximum
//   if (UpgradeShop::CanAfford(price)) UpgradeShop::BuyWithGold(index, price);

#include <string_view>

namespace hi {

class UpgradeShop {
public:
    static constexpr int kKinds = 7;
    // The level from which blade count and both capacities are at their maximum.
    static constexpr int kMaxLevel = 11;

    // The saved level of upgrade `index` (1 for an index outside 0..6).
    static int Level(int index);
    // Gold to go from `level` to the next; -1 at the maximum. Indices outside 0..6 cost
    // 100 × level.
    static int GetCost(int index, int level);
    // Gold equal to the price is enough; a maximum (-1) is never affordable.
    static bool CanAfford(int price);
    // Takes `price` gold, then raises the level. False (and nothing changes) when the price
    // is not affordable.
    static bool BuyWithGold(int index, int price);
    // Raises the level by one, saves it and broadcasts the upgrade's event (also the reward
    // of a watched video). An index outside 0..6 does nothing.
    static void DoUpgrade(int index);
    // The rewarded-video placement of upgrade `index`.
    static std::string_view Placement(int index);
    // The level bar: tenths within the current block of ten levels (full at 11).
    static float SliderValue(int level);

    // Gold paid for upgrades during this run (videos pay none).
    static float GoldSpent() { return goldSpent; }

private:
    static inline float goldSpent = 0;
};

}  // namespace hi
