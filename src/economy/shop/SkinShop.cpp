/*
 * Decides what a skin offers and applies purchases, reading skins, islands and gems from UserData
 * and holding no state itself.
 */
#include "economy/shop/SkinShop.h"

#include "save/UserData.h"

namespace hi::SkinShop {

SkinOffer OfferOf(const SkinInfo& skin, bool gemEconomy) {
    if (skin.isOwner)
        return skin.id == UserData::Instance().CurSelectSkinId() ? SkinOffer::Selected : SkinOffer::Use;
    // A gem price of -1 means none. With the gem economy off, a priced skin falls through to the
    // video or locked offer.
    if (skin.gemUnlockNum != -1 && gemEconomy) return SkinOffer::Gems;
    return IsUnlock(skin.unlockLevel) ? SkinOffer::Video : SkinOffer::Locked;
}

bool IsUnlock(int level) {
    if (level == -1 || level == 1) return true;
    const UserData& data = UserData::Instance();
    if (data.GetLevelInfo(level)) return true;
    // Island 4 without a record counts as reached once island 3 has at least one star.
    const LevelInfo* before = data.GetLevelInfo(level - 1);
    return before && before->star > 0;
}

bool BuyWithGems(int id) {
    UserData& data = UserData::Instance();
    const SkinInfo* skin = data.GetSkinDataById(id);
    if (!skin) return false;
    const int price = skin->gemUnlockNum;
    if (price == -1 || data.gem() < price) return false;
    // Held to the end of the function, so payment, unlocking and selection all fall within it.
    const UserData::SaveTogether together;
    data.SubGem(price);
    data.UnlockSkinById(id);
    data.SelectSkin(id);
    return true;
}

void GrantSkin(int id) {
    UserData& data = UserData::Instance();
    data.UnlockSkinById(id);
    data.SelectSkin(id);
}

}  // namespace hi::SkinShop
