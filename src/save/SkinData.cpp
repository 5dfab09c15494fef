/*
 * Fills and searches the skin catalogue by id. InitSkinInfo overwrites the whole record, ownership
 * included, so the catalogue has to be defined before UnlockSkin marks what the player owns.
 */
#include "save/SkinData.h"

#include <algorithm>

namespace hi {

void SkinData::InitSkinInfo(int id, std::string icon, int unlockLevel, int gemUnlockNum, bool isOwner) {
    SkinInfo* info = GetSkinInfo(id);
    if (!info) {
        skinInfos.push_back(SkinInfo{});
        info = &skinInfos.back();
    }
    info->id = id;
    info->icon = std::move(icon);
    info->unlockLevel = unlockLevel;
    info->gemUnlockNum = gemUnlockNum;
    info->isOwner = isOwner;
}

void SkinData::UnlockSkin(int id) {
    SkinInfo* info = GetSkinInfo(id);
    if (!info) {
        skinInfos.push_back(SkinInfo{});
        info = &skinInfos.back();
        info->id = id;
    }
    // Only ownership changes; a record just appended keeps unlockLevel and gemUnlockNum at -1 and
    // an empty icon.
    info->isOwner = true;
}

SkinInfo* SkinData::GetSkinInfo(int id) {
    auto it = std::find_if(skinInfos.begin(), skinInfos.end(), [&](const SkinInfo& s) { return s.id == id; });
    return it == skinInfos.end() ? nullptr : &*it;
}

const SkinInfo* SkinData::GetSkinInfo(int id) const {
    return const_cast<SkinData*>(this)->GetSkinInfo(id);
}

}  // namespace hi
