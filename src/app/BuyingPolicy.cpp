#include "app/BuyingPolicy.h"

#include <algorithm>
#include <limits>

#include "config/ABTestManager.h"
#include "economy/Balance.h"
#include "economy/buildings/TrolleyManager.h"
#include "economy/buildings/UpgradeShop.h"
#include "economy/shop/FarmConfigAsset.h"
#include "economy/shop/SkinShop.h"
#include "save/UserData.h"
#include "world/car/PlayerMoveCtrl.h"

namespace hi {
namespace {

// Speed rows are bought up to the level at which the car's speed stops rising; the trolley's
// speed row shares the car's top level.
constexpr int kTopSpeedLevel = Balance::kMoveSpeedTopLevel;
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

bool BuyingPolicy::Useful(const UpgradeRow& row) {
    const TrolleyManager* trolley = TrolleyManager::Instance();
    // The trolley's rows show once it is unlocked; they pay once it runs on this island.
    const bool trolleyRuns = UserData::Instance().IsUnlockTrolley() && trolley && trolley->IsOpenTrolley();
    const int level = UpgradeShop::Level(row.kind);
    if (UpgradeShop::GetCost(row.kind, level) < 0) return false;
    if (row.part == UpgradePart::Trolley && !trolleyRuns) return false;
    switch (row.gain) {
        case UpgradeGain::Cutting: {
            // Blade spin and size only make the car cut faster: no more once even the toughest
            // kind is cut at the car's full speed.
            const float move = Balance::MoveSpeed(UpgradeShop::Level(Upgrade::CarSpeed));
            return PlayerMoveCtrl::HarvestSpeedFor(kToughestKind, move) < move;
        }
        case UpgradeGain::Speed:
            return level < kTopSpeedLevel;
        case UpgradeGain::Count:
        case UpgradeGain::Load:
            return true;
    }
    return true;
}

std::optional<Upgrade> BuyingPolicy::CheapestUseful() {
    std::optional<Upgrade> best;
    int bestCost = std::numeric_limits<int>::max();
    for (const UpgradeRow& row : kUpgradeRows) {
        if (!Useful(row)) continue;
        const int cost = UpgradeShop::GetCost(row.kind);
        if (cost < bestCost) {
            best = row.kind;
            bestCost = cost;
        }
    }
    return best;
}

std::optional<Upgrade> BuyingPolicy::NextUpgrade() {
    const std::optional<Upgrade> u = CheapestUseful();
    if (u && UpgradeShop::CanAfford(UpgradeShop::GetCost(*u))) return u;
    return std::nullopt;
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
    return NextUpgrade() || AffordableSkin() >= 0 || AffordablePet() >= 0;
}

}  // namespace hi
