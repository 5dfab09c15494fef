#pragma once
// The skin catalogue, rebuilt in code at every start; ownership comes from OwnerSkinData.

#include <string>
#include <vector>

#include "save/SkinInfo.h"

namespace hi {

class SkinData {
public:
    std::vector<SkinInfo> skinInfos;

    // Defines the skin, or redefines the first record with this id.
    void InitSkinInfo(int id, std::string icon, int unlockLevel, int gemUnlockNum, bool isOwner);
    // Marks the skin owned, appending a bare record for an unknown id.
    void UnlockSkin(int id);
    SkinInfo* GetSkinInfo(int id);
    const SkinInfo* GetSkinInfo(int id) const;

    void Fields(JsonFieldVisitor& v) { v.Field("skinInfos", skinInfos); }
};

}  // namespace hi
