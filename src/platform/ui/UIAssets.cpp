/*
 * Tries a relative path in the overlay folder, then the base folder; file system errors count as
 * not found rather than throwing.
 */
#include "platform/ui/UIAssets.h"

#include "platform/scene/Resources.h"

namespace hi {

std::filesystem::path FindUIAsset(std::string_view relative) {
    std::error_code ec;
    for (const auto* dir : {&Resources::OverlayDir(), &Resources::BaseDir()}) {
        if (dir->empty()) continue;
        auto p = *dir / std::filesystem::path(relative);
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

}  // namespace hi
