#pragma once
// The skin shop's rules: what each skin offers now (chosen, use, gems, video, locked), whether
// its island is reached, and buying, unlocking and choosing a skin. The progress store keeps
// the skins and the choice; the shop window shows the offers.

#include "save/SkinInfo.h"

namespace hi {

enum class SkinOffer { Selected, Use, Gems, Video, Locked };

namespace SkinShop {

// The first that holds: owned and chosen; owned; a gem price while the gem economy is on;
// a video once its island is reached; else locked.
SkinOffer OfferOf(const SkinInfo& skin, bool gemEconomy);
// Island `level` is reached: -1 and 1 always; an island with a record; or the island before
// it has a star.
bool IsUnlock(int level);
// Skin `id` for its gem price: paid, owned and chosen. False and nothing changes when it has
// no price or gems are short.
bool BuyWithGems(int id);
// Skin `id` earned by a video: owned and chosen.
void GrantSkin(int id);

}  // namespace SkinShop

}  // namespace hi
