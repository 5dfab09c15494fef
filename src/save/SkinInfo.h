#pragma once
// One car skin of the catalogue.

#include <string>

#include "platform/json/JsonFieldVisitor.h"

namespace hi {

struct SkinInfo {
    int id = 0;             // 1 to 4
    std::string icon;       // sprite name, "icon_" + id
    int unlockLevel = -1;   // island that must be open before a video unlocks it; -1: none
    int gemUnlockNum = -1;  // gem price; -1: not for sale
    bool isOwner = false;

    void Fields(JsonFieldVisitor& v) {
        v.Field("id", id);
        v.Field("icon", icon);
        v.Field("unlockLevel", unlockLevel);
        v.Field("gemUnlockNum", gemUnlockNum);
        v.Field("isOwner", isOwner);
    }
    bool operator==(const SkinInfo&) const = default;
};

}  // namespace hi
