#pragma once
// The farm's pet lists, a data asset under assets/ (assets/FarmConfig.json): per pet id its
// picture, base boost factor, how it is obtained, gem price, background and quality, and the
// item background of each quality. Read once per path and kept for the run.
//
// The file holds one record per pet, in pet id order, and the quality backgrounds:
//   {"pets": [{"icon": "ui/sprites/pet_0", "boostNum": 1.1, "unlcokType": 0, "unlcokCost": 30,
//              "petBg": "ui/sprites/pet_bg_gray", "petQuality": 0}, ...],
//    "petQualityBgs": [{"sprite": "ui/sprites/pet_bg_gray"}, ...]}

#include <string>
#include <string_view>
#include <vector>

namespace hi {

enum class UnlcokType { GEM = 0, RV = 1 };
enum class PetQualityType { gray = 0, blue = 1, purple = 2 };

struct FarmConfigAsset {
    // Lists indexed by pet id (at least six entries each); petQualityBgs by PetQualityType.
    std::vector<std::string> icons;
    std::vector<double> boostNum;
    std::vector<UnlcokType> unlcokTypes;
    std::vector<int> unlcokCost;
    std::vector<std::string> petBgs;
    std::vector<std::string> petQualityBgs;
    std::vector<PetQualityType> petQuality;

    static constexpr int kMinPets = 6;
    int PetCount() const { return static_cast<int>(icons.size()); }

    // Parses the file's text; false with `error` naming `origin`, the place and what was
    // expected.
    static bool Parse(const std::string& text, const std::string& origin, FarmConfigAsset& out,
                      std::string* error);
    // The asset at resource `path` (loaded on first use); a missing or malformed file is
    // reported to the engine as fatal and gives null.
    static const FarmConfigAsset* Get(std::string_view path);
};

}  // namespace hi
