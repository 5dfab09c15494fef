#include "app/BuyingPolicy.h"

#include <algorithm>
#include <limits>

#include "ads/ABTestManager.h"
#include "core/UserData.h"
#include "economy/buildings/TrolleyManager.h"
#include "economy/buildings/UpgradeShop.h"
#include "economy/shop/FarmConfigAsset.h"
#include "economy/shop/SkinShop.h"
#include "world/car/PlayerMoveCtrl.h"

namespace hi {
namespace {

// The car's speed is 300 + 10 a level and stops at 600.
constexpr int kTopSpeedLevel = 30;
// The toughest plant kind an island may grow.
constexpr int kToughestKind = 5;
// Gems that open the trolley (it takes none): a purchase keeps them while the trolley stands.
constexpr int kTrolleyGems = 10;

// Gems a skin or pet may cost now.
int SpendableGems() {
    const UserData& data = UserData::Instance();
    return data.IsUnlockTrolley() ? data.gem() - kTrolleyGems : data.gem();
}
// The farm window's pet lists.
constexpr const char* kFarmConfig = "FarmConfig";

}  // namespace

bool BuyingPolicy::Useful(int index) {
    const TrolleyManager* trolley = TrolleyManager::Instance();
    // The trolley's rows show once it is unlocked; they pay once it runs on this island.
    const bool trolleyRuns = UserData::Instance().IsUnlockTrolley() && trolley && trolley->IsOpenTrolley();
    if (UpgradeShop::GetCost(index, UpgradeShop::Level(index)) < 0) return false;
    switch (index) {
        case 1:
        case 2: {
            // Blade spin and size only make the car cut faster: no more once even the toughest
            // kind is cut at the car's full speed.
            const float move = static_cast<float>(std::min(300 + 10 * UpgradeShop::Level(4), 600));
            return PlayerMoveCtrl::HarvestSpeedFor(kToughestKind, move) < move;
        }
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

int BuyingPolicy::AffordableSkin() {
    const UserData& data = UserData::Instance();
    const ABTestManager* ab = ABTestManager::Instance();
    if (!data.IsUnlockShop() || !ab || !ab->GetAB_GemAndTrolley_switch()) return -1;
    int best = -1, bestCost = std::numeric_limits<int>::max();
    for (const SkinInfo& skin : data.mSkinData().skinInfos)
        if (SkinShop::OfferOf(skin, true) == SkinOffer::Gems && skin.gemUnlockNum <= SpendableGems() &&
            skin.gemUnlockNum < bestCost) {
            best = skin.id;
            bestCost = skin.gemUnlockNum;
        }
    return best;
}

int BuyingPolicy::AffordablePet() {
    const UserData& data = UserData::Instance();
    const ABTestManager* ab = ABTestManager::Instance();
    if (!data.IsUnlockFarm() || !ab || !ab->GetAB_Farm_switch()) return -1;
    const FarmConfigAsset* config = FarmConfigAsset::Get(kFarmConfig);
    if (!config) return -1;
    int best = -1, bestCost = std::numeric_limits<int>::max();
    for (int id = 0; id < config->PetCount(); ++id)
        if (config->unlcokTypes[id] == UnlcokType::GEM && !data.GetPetInfo(id) &&
            config->unlcokCost[id] <= SpendableGems() && config->unlcokCost[id] < bestCost) {
            best = id;
            bestCost = config->unlcokCost[id];
        }
    return best;
}

bool BuyingPolicy::AnythingAffordable() {
    return NextUpgrade() >= 0 || AffordableSkin() >= 0 || AffordablePet() >= 0;
}

}  // namespace hi
