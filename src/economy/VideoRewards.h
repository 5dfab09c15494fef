#pragma once
// What a watched rewarded video pays, paid in one place. A window plays its video; once the
// player has watched it to the end, the window names the reward here and then shows it (its
// effects, its own look). The payment and its save happen here only: where a reward is marked
// as taken (the star reward, the welcome-back gift), the mark and the payment reach the store in
// one write, as a purchase's price and its goods do.
//
//   sdk->PlayRewardedVideo([](bool watched) {
//       if (watched) GrantVideoReward(VideoReward::FarmGems());
//   }, placement);

#include "economy/Upgrades.h"
#include "events/BoosterType.h"

namespace hi {

struct VideoReward {
    enum class Kind {
        UpgradeLevel,  // one level of an upgrade
        Booster,       // a HUD booster starts; the extra-gold and extra-gem ones pay first
        FarmGems,      // the farm's free gems
        Pet,           // a pet owned at level 1
        PetLevel,      // one more level of an owned pet
        Skin,          // a car skin owned and worn
        Trolley,       // the trolley opens on this island
        StarReward,    // the island's star reward, times the video multiplier
        WelcomeBack,   // the day's welcome-back gift, times the video multiplier
    };

    Kind kind;
    Upgrade upgrade = Upgrade::BladeCount;
    BoosterType booster = BoosterType::SellBooster;
    int id = 0;      // the pet or skin; the island of a star reward
    int stars = 0;   // a star reward's stars: 2 pay gold, 3 gems
    int amount = 0;  // the gold or gems the window shows before the video

    static VideoReward UpgradeLevel(Upgrade u) { return {.kind = Kind::UpgradeLevel, .upgrade = u}; }
    // `amount`: the gold of the extra-gold booster, the gems of the extra-gem one.
    static VideoReward Booster(BoosterType b, int amount = 0) {
        return {.kind = Kind::Booster, .booster = b, .amount = amount};
    }
    static VideoReward FarmGems() { return {.kind = Kind::FarmGems}; }
    static VideoReward Pet(int id) { return {.kind = Kind::Pet, .id = id}; }
    static VideoReward PetLevel(int id) { return {.kind = Kind::PetLevel, .id = id}; }
    static VideoReward Skin(int id) { return {.kind = Kind::Skin, .id = id}; }
    static VideoReward Trolley() { return {.kind = Kind::Trolley}; }
    static VideoReward Star(int island, int stars, int amount) {
        return {.kind = Kind::StarReward, .id = island, .stars = stars, .amount = amount};
    }
    static VideoReward WelcomeBack(int gold) { return {.kind = Kind::WelcomeBack, .amount = gold}; }
};

// Pays `reward` and saves it.
void GrantVideoReward(const VideoReward& reward);

// The same payments without a video (the "no thanks" answers): the star reward of `stars` on
// `island`, `amount` gold (2 stars) or gems (3), settled in the same write; the welcome-back gift.
void PayStarReward(int island, int stars, int amount);
void PayWelcomeBack(int gold);

}  // namespace hi
