#pragma once
// Finding the UI's files (sprites, fonts) under the assets, the overlay folder first.

#include <filesystem>
#include <string_view>

namespace hi {

// The file `relative` names under the assets, or empty when neither folder has it.
std::filesystem::path FindUIAsset(std::string_view relative);

}  // namespace hi
