/*
 * Builds one shared grey material on first use and maps either spelling of its name to it.
 */
#include "platform/ui/UIMaterial.h"

namespace hi {

const UIMaterial* UIMaterial::Grey() {
    static const UIMaterial grey("grey", true);
    return &grey;
}

const UIMaterial* UIMaterial::ByName(std::string_view name) {
    if (name == "grey" || name == "gray") return Grey();
    return nullptr;
}

}  // namespace hi
