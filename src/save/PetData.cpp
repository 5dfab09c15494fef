/*
 * Keeps the owned pets as a plain list searched by id from the front. AddPet doesn't look for an
 * existing record, and a second one would never be found.
 */
#include "save/PetData.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace hi {

void PetData::AddPet(int id) {
    petInfos.push_back(PetInfo{id, 1});
}

void PetData::UpgradePet(int id) {
    PetInfo* info = GetPetInfo(id);
    if (!info) {
        Log::Error("未拥有");
        return;
    }
    // Saturates rather than overflowing (progress that reached the top stays there).
    if (info->level < 1000) info->level += 1;
}

// The pointer leads into the vector, so adding a pet can invalidate it.
PetInfo* PetData::GetPetInfo(int id) {
    auto it = std::find_if(petInfos.begin(), petInfos.end(), [&](const PetInfo& p) { return p.id == id; });
    return it == petInfos.end() ? nullptr : &*it;
}

const PetInfo* PetData::GetPetInfo(int id) const {
    return const_cast<PetData*>(this)->GetPetInfo(id);
}

}  // namespace hi
