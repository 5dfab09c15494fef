/*
 * Turns the farm's JSON text into parallel per-pet lists and keeps one parsed asset per resolved
 * file. Get resolves the path, looks in its cache, and otherwise loads the text and passes it to
 * Parse. A failed load or parse is reported as fatal and not cached, so a later call tries again.
 * Parse reads into file-local records, checks them, and only then fills the lists.
 */
#include "economy/shop/FarmConfigAsset.h"

#include <cmath>
#include <map>
#include <memory>

#include "platform/json/JsonSerializer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"

namespace hi {
namespace {

// The enum-like members stay plain ints so that Parse can range-check them before casting. The
// keys must match the asset file letter for letter, "unlcok" included.
struct PetRecord {
    std::string icon;
    float boostNum = 1;
    int unlcokType = 0;
    int unlcokCost = 0;
    std::string petBg;
    int petQuality = 0;
    void Fields(JsonFieldVisitor& v) {
        v.Field("icon", icon);
        v.Field("boostNum", boostNum);
        v.Field("unlcokType", unlcokType);
        v.Field("unlcokCost", unlcokCost);
        v.Field("petBg", petBg);
        v.Field("petQuality", petQuality);
    }
};

struct SpriteRecord {
    std::string sprite;
    void Fields(JsonFieldVisitor& v) { v.Field("sprite", sprite); }
};

struct FarmFile {
    std::vector<PetRecord> pets;
    std::vector<SpriteRecord> petQualityBgs;
    void Fields(JsonFieldVisitor& v) {
        v.Field("pets", pets);
        v.Field("petQualityBgs", petQualityBgs);
    }
};

// Boost factors are authored with a few decimals; the file's single-precision number is
// brought back to the decimal the author wrote (1.2, not 1.2000000476837158).
double AuthoredDecimal(float f) {
    // Without this, 1.2 would reach PetShop::FactorText as 1.20000004768372x, since 15 digits are
    // enough to show the float error. Decimals past the sixth are lost.
    return std::round(static_cast<double>(f) * 1e6) / 1e6;
}

}  // namespace

bool FarmConfigAsset::Parse(const std::string& text, const std::string& origin, FarmConfigAsset& out,
                            std::string* error) {
    // Puts the origin in front of the message and returns false, so each check can end in one
    // return. A null `error` drops the text but not the failure.
    auto fail = [&](const std::string& what) {
        if (error) *error = origin + ": " + what;
        return false;
    };
    FarmFile file;
    std::string what;
    if (!JsonSerializer::FromJson(text, file, &what)) return fail(what);
    if (static_cast<int>(file.pets.size()) < kMinPets)
        return fail("\"pets\": expected a list of at least 6 pet records, found " +
                    std::to_string(file.pets.size()));
    // One background per quality 0..2; with fewer, a pet's quality could index past the end of the
    // list.
    if (file.petQualityBgs.size() < 3)
        return fail("\"petQualityBgs\": expected 3 backgrounds (gray, blue, purple), found " +
                    std::to_string(file.petQualityBgs.size()));
    // Filled aside and moved to `out` only at the end, so a failed parse leaves the caller's asset
    // untouched.
    FarmConfigAsset a;
    for (std::size_t i = 0; i < file.pets.size(); ++i) {
        const PetRecord& p = file.pets[i];
        const std::string at = "pets[" + std::to_string(i) + "]";
        if (p.unlcokType != 0 && p.unlcokType != 1)
            return fail(at + ".unlcokType: expected 0 (gems) or 1 (video), found " +
                        std::to_string(p.unlcokType));
        if (p.petQuality < 0 || p.petQuality > 2)
            return fail(at + ".petQuality: expected 0, 1 or 2, found " + std::to_string(p.petQuality));
        // Only gem pets have their price checked; a video pet's number is copied as it stands.
        if (p.unlcokType == 0 && p.unlcokCost < 0)
            return fail(at + ".unlcokCost: expected a gem price of 0 or more");
        // Every list gets exactly one entry per record, which keeps position i the same pet in all
        // of them.
        a.icons.push_back(p.icon);
        a.boostNum.push_back(AuthoredDecimal(p.boostNum));
        a.unlcokTypes.push_back(static_cast<UnlcokType>(p.unlcokType));
        a.unlcokCost.push_back(p.unlcokCost);
        a.petBgs.push_back(p.petBg);
        a.petQuality.push_back(static_cast<PetQualityType>(p.petQuality));
    }
    for (const SpriteRecord& s : file.petQualityBgs) a.petQualityBgs.push_back(s.sprite);
    out = std::move(a);
    return true;
}

const FarmConfigAsset* FarmConfigAsset::Get(std::string_view path) {
    // Kept by the file it came from, so an overlay's asset is not mistaken for the shipped one.
    static std::map<std::string, std::unique_ptr<FarmConfigAsset>, std::less<>> cache;
    Engine& engine = Engine::Get();
    Resources& resources = engine.resources();
    const std::string origin = resources.Resolve(std::string(path) + ".json").string();
    // An unresolved path has an empty origin and skips the cache, going on to LoadText for the
    // error.
    if (auto it = cache.find(origin); !origin.empty() && it != cache.end()) return it->second.get();
    std::string readError;
    std::optional<std::string> text = resources.LoadText(path, &readError);
    if (!text) {
        engine.ReportFatal(!readError.empty() ? readError
                                              : "farm configuration \"" + std::string(path) + "\": no file " +
                                                    std::string(path) + ".json in the assets folder");
        return nullptr;
    }
    auto asset = std::make_unique<FarmConfigAsset>();
    std::string error;
    if (!Parse(*text, origin, *asset, &error)) {
        engine.ReportFatal(error);
        return nullptr;
    }
    // Entries are never erased and each asset has its own allocation, so the returned pointer
    // holds as later files are added.
    return cache.emplace(origin, std::move(asset)).first->second.get();
}

}  // namespace hi
