#pragma once
// The root of the configuration table: the "configItems" and "configLevels" lists.

#include <vector>

#include "config/ConfigItem.h"
#include "config/ConfigLevel.h"

namespace hi {

struct ConfigData {
    std::vector<ConfigItem> configItems;    // file order
    std::vector<ConfigLevel> configLevels;  // file order

    void Fields(JsonFieldVisitor& v) {
        v.Field("configItems", configItems);
        v.Field("configLevels", configLevels);
    }
};

}  // namespace hi
