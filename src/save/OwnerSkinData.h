#pragma once
// The ids of the skins the player owns, saved as JSON under "OwnerSkinData".

#include <vector>

#include "platform/json/JsonFieldVisitor.h"

namespace hi {

class OwnerSkinData {
public:
    // Each id at most once, in the order they were added.
    std::vector<int> skinIds;

    void AddSkin(int id);

    void Fields(JsonFieldVisitor& v) { v.Field("skinIds", skinIds); }
    bool operator==(const OwnerSkinData&) const = default;
};

}  // namespace hi
