#pragma once
// One owned pet.

#include "platform/json/JsonFieldVisitor.h"

namespace hi {

struct PetInfo {
    int id = 0;     // index of the pet in the farm's pet list
    int level = 1;  // 1 when added, +1 per upgrade

    void Fields(JsonFieldVisitor& v) {
        v.Field("id", id);
        v.Field("level", level);
    }
    bool operator==(const PetInfo&) const = default;
};

}  // namespace hi
