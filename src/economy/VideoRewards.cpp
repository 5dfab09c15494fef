/*
 * Pays out what a watched video promised, passing each kind of reward to the code that owns it or
 * straight into the saved data. The two Pay functions take final amounts and do no multiplying.
 * GrantVideoReward applies the video factor before calling them, so a plain reward can go through
 * them too.
 */
#include "economy/VideoRewards.h"

#include "economy/BoosterManager.h"
#include "economy/Rewards.h"
#include "economy/buildings/TrolleyManager.h"
#include "economy/buildings/UpgradeShop.h"
#include "economy/shop/PetShop.h"
#include "economy/shop/SkinShop.h"
#include "events/EventManager.h"
#include "save/UserData.h"

namespace hi {

void GrantVideoReward(const VideoReward& reward) {
    UserData& data = UserData::Instance();
    switch (reward.kind) {
        case VideoReward::Kind::UpgradeLevel:
            UpgradeShop::DoUpgrade(reward.upgrade);
            return;
        case VideoReward::Kind::Booster:
            // Only the two lump kinds pay here, and reward.amount is ignored for the other
            // boosters. Starting the booster afterwards holds back its next offer for the period.
            if (reward.booster == BoosterType::ExtraGold) data.AddGold(static_cast<float>(reward.amount));
            if (reward.booster == BoosterType::ExtraGem) data.AddGem(reward.amount);
            BoosterManager::Instance()->StartBooster(reward.booster);
            EventManager::Instance().Broadcast(EventDefine::booster_Show, {reward.booster});
            return;
        case VideoReward::Kind::FarmGems:
            data.AddGem(PetShop::kFreeGems);
            return;
        case VideoReward::Kind::Pet:
            PetShop::GrantPet(reward.id);
            return;
        case VideoReward::Kind::PetLevel:
            data.UpgradePet(reward.id);
            return;
        case VideoReward::Kind::Skin:
            SkinShop::GrantSkin(reward.id);
            return;
        case VideoReward::Kind::Trolley:
            if (TrolleyManager* trolley = TrolleyManager::Instance()) trolley->OpenTrolley();
            return;
        case VideoReward::Kind::StarReward:
            // The amount comes in without the video factor: 700 gold for two stars on island 3
            // become 2100 here.
            PayStarReward(reward.id, reward.stars, Rewards::kVideoMultiplier * reward.amount);
            return;
        case VideoReward::Kind::WelcomeBack:
            PayWelcomeBack(Rewards::kVideoMultiplier * reward.amount);
            return;
    }
}

void PayStarReward(int island, int stars, int amount) {
    UserData& data = UserData::Instance();
    // The guard needs a name: a temporary would end at once, instead of spanning both the star
    // record and the payment.
    const UserData::SaveTogether together;
    data.UpdateStarReward(island, stars);
    // Other star counts are recorded but pay nothing.
    if (stars == 3)
        data.AddGem(amount);
    else if (stars == 2)
        data.AddGold(static_cast<float>(amount));
}

void PayWelcomeBack(int gold) {
    // The day's gift counts as given only once it is paid: a run that ends while the window or
    // its video is open finds it offered again at the next start.
    UserData& data = UserData::Instance();
    const UserData::SaveTogether together;
    data.SetWelcomBack();
    data.AddGold(static_cast<float>(gold));
}

}  // namespace hi
