/*
 * Computes pet boosts and prices and carries out purchases, keeping no state of its own: levels
 * and gems are read from UserData on each call. The buying functions test everything first and
 * change the store only once nothing can refuse.
 */
#include "economy/shop/PetShop.h"

#include <cstdio>

#include "economy/Balance.h"
#include "save/UserData.h"

namespace hi::PetShop {

int LevelOf(int id) {
    const PetInfo* info = UserData::Instance().GetPetInfo(id);
    return info ? info->level : 0;
}

double BoostFactor(const FarmConfigAsset& config, int id) {
    if (id < 0 || id >= static_cast<int>(config.boostNum.size())) return 1;
    const int level = LevelOf(id);
    // Level 1 adds nothing: a base of 1.1 gives 1.1 at level 1 and 1.3 at level 3.
    return config.boostNum[id] + (level > 0 ? (level - 1) * kBoostPerLevel : 0.0);
}

int UpgradeCost(int id) {
    return Balance::PetUpgradeGems(LevelOf(id));
}

std::string FactorText(double factor) {
    char buf[40];
    // Fifteen digits hide binary rounding: 1.1 + 0.1 is stored as 1.2000000000000002 but reads
    // "1.2x".
    std::snprintf(buf, sizeof buf, "%.15g", factor);
    return std::string(buf) + "x";
}

bool BuyWithGems(const FarmConfigAsset& config, int id) {
    if (id < 0 || id >= config.PetCount() || config.unlcokTypes[id] != UnlcokType::GEM) return false;
    UserData& data = UserData::Instance();
    const int price = config.unlcokCost[id];
    if (data.GetPetInfo(id) || data.gem() < price) return false;
    // Lives until the return, so it spans both changes to the store.
    const UserData::SaveTogether together;
    data.AddPet(id);
    data.SubGem(price);
    return true;
}

void GrantPet(int id) {
    UserData& data = UserData::Instance();
    if (!data.GetPetInfo(id)) data.AddPet(id);
}

bool UpgradeWithGems(int id) {
    UserData& data = UserData::Instance();
    // Read before the upgrade, because the price depends on the current level.
    const int cost = UpgradeCost(id);
    if (data.gem() < cost) return false;
    const UserData::SaveTogether together;
    data.SubGem(cost);
    data.UpgradePet(id);
    return true;
}

}  // namespace hi::PetShop
