#pragma once
// The owned pets, saved as JSON under "PetData".

#include <vector>

#include "save/PetInfo.h"

namespace hi {

class PetData {
public:
    // In the order the pets were added.
    std::vector<PetInfo> petInfos;

    // Appends the pet at level 1; callers add only pets not owned yet.
    void AddPet(int id);
    // Raises an owned pet's level; logs "未拥有" and changes nothing for a pet not owned.
    void UpgradePet(int id);
    PetInfo* GetPetInfo(int id);
    const PetInfo* GetPetInfo(int id) const;

    void Fields(JsonFieldVisitor& v) { v.Field("petInfos", petInfos); }
    bool operator==(const PetData&) const = default;
};

}  // namespace hi
