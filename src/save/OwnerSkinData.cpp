/*
 * Adds a skin id unless the list already holds it.
 */
#include "save/OwnerSkinData.h"

#include <algorithm>

namespace hi {

void OwnerSkinData::AddSkin(int id) {
    if (std::find(skinIds.begin(), skinIds.end(), id) == skinIds.end()) skinIds.push_back(id);
}

}  // namespace hi
