#include "app/BuyingPolicy.h"

#include <limits>

#include "core/UserData.h"
#include "economy/buildings/TrolleyManager.h"
#include "economy/buildings/UpgradeShop.h"

namespace hi {
namespace {

// The car's speed is 300 + 10 a level and stops at 600.
constexpr int kTopSpeedLevel = 30;

}  // namespace

bool BuyingPolicy::Useful(int index) {
    const TrolleyManager* trolley = TrolleyManager::Instance();
    // The trolley's rows show once it is unlocked; they pay once it runs on this island.
    const bool trolleyRuns = UserData::Instance().IsUnlockTrolley && trolley && trolley->IsOpenTrolley();
    if (UpgradeShop::GetCost(index, UpgradeShop::Level(index)) < 0) return false;
    switch (index) {
        case 4:
            return UpgradeShop::Level(index) < kTopSpeedLevel;
        case 5:
            return trolleyRuns;
        case 6:
            return trolleyRuns && UpgradeShop::Level(index) < kTopSpeedLevel;
        default:
            return true;
    }
}

int BuyingPolicy::CheapestUseful() {
    int best = -1, bestCost = std::numeric_limits<int>::max();
    for (int i = 0; i < UpgradeShop::kKinds; ++i) {
        if (!Useful(i)) continue;
        const int cost = UpgradeShop::GetCost(i, UpgradeShop::Level(i));
        if (cost < bestCost) {
            best = i;
            bestCost = cost;
        }
    }
    return best;
}

int BuyingPolicy::NextUpgrade() {
    const int i = CheapestUseful();
    return i >= 0 && UpgradeShop::CanAfford(UpgradeShop::GetCost(i, UpgradeShop::Level(i))) ? i : -1;
}

}  // namespace hi
