/*
 * Keeps one shared Material per name in a process-wide library, so callers asking for the same
 * name get the same pointer. Find looks in the library, then among names that already failed, and
 * last on disk, where FileOf picks the file and ReadText fills a new material. Create makes one in
 * code without touching the disk. Numbers, vectors and colours are all stored as 4-vectors through
 * SetVector, which raises the version the renderer watches.
 */
#include "platform/render/Material.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "platform/json/JsonText.h"
#include "platform/log/Log.h"
#include "platform/scene/Resources.h"
#include "platform/system/RegularFile.h"

namespace hi {
namespace {

using nlohmann::json;

// Materials are held by unique_ptr, so the raw pointers handed out stay good while the map grows.
// A name whose file exists but could not be loaded also lands in `missing`.
struct Library {
    std::map<std::string, std::unique_ptr<Material>, std::less<>> materials;
    // Names already looked for without a file: logged once, not searched again.
    std::set<std::string, std::less<>> missing;
};

Library& Lib() {
    static Library lib;
    return lib;
}

std::uint64_t NextMaterialId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// The overlay is tried first, so its file hides one of the same name in the base directory. An
// empty name, a leading slash or ".." gives an empty path, which Find treats as no file; "a/b" is
// allowed. Passing `ec` makes a filesystem error count as no file instead of throwing.
std::filesystem::path FileOf(std::string_view name) {
    if (name.empty() || name.find("..") != std::string_view::npos || name.front() == '/') return {};
    std::string rel = "materials/" + std::string(name) + ".json";
    std::error_code ec;
    for (const auto& dir : {Resources::OverlayDir(), Resources::BaseDir()})
        if (!dir.empty() && std::filesystem::is_regular_file(dir / rel, ec)) return dir / rel;
    return {};
}

// Matches "Color" anywhere in the key, case-sensitively: "_ColorTop" counts, "_color" does not.
bool IsColorKey(std::string_view key) {
    return key.find("Color") != std::string_view::npos;
}

// Reads {"shader": "...", "_Color": [r,g,b,a], "_Gloss": 0.5, ...}; false with `error`.
bool LoadInto(Material& m, const std::filesystem::path& file, std::string& error) {
    std::string text, why;
    if (!ReadRegularFile(file, kSmallFileLimit, text, why)) return error = file.string() + ": " + why, false;
    return Material::ReadText(m, text, file.string(), error);
}

}  // namespace

// Keys are applied as they are read, so a failure part way leaves the earlier ones set in `m`;
// Find throws such a half-filled material away.
bool Material::ReadText(Material& m, const std::string& text, const std::string& origin, std::string& error) {
    json j;
    std::string parseError;
    if (!ParseJsonText(text, j, &parseError, JsonTextLimits{std::size_t{1} << 20, 8}))
        return error = origin + ":" + parseError, false;
    if (!j.is_object()) return error = origin + ": expected a JSON object", false;
    const std::string& file = origin;
    for (auto& [key, value] : j.items()) {
        if (key == "shader") {
            if (!value.is_string()) return error = file + ": \"shader\" must be a string", false;
            m.SetShader(value.get<std::string>());
        } else if (value.is_number()) {
            float f = 0;
            if (!JsonFloatNumber(value, f))
                return error = file + ": \"" + key + "\" must be a number that fits a float", false;
            m.SetFloat(key, f);
        } else if (value.is_array() && value.size() >= 2 && value.size() <= 4) {
            // Components left out are 0, except a colour's alpha: [1, 0, 0] becomes (1, 0, 0, 1)
            // under "_Color" but (1, 0, 0, 0) under "_Offset".
            float c[4] = {0, 0, 0, IsColorKey(key) ? 1.0f : 0.0f};
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (!JsonFloatNumber(value[i], c[i]))
                    return error = file + ": \"" + key + "\" must hold numbers", false;
            }
            m.SetVector(key, {c[0], c[1], c[2], c[3]});
        } else {
            return error = file + ": \"" + key + "\" must be a number or an array of 2 to 4 numbers", false;
        }
    }
    return true;
}

Material::Material(std::string name, std::string shader)
    : name_(std::move(name)), shader_(std::move(shader)), id_(NextMaterialId()) {}

Material* Material::Find(std::string_view name) {
    Library& lib = Lib();
    if (auto it = lib.materials.find(name); it != lib.materials.end()) return it->second.get();
    if (lib.missing.count(name)) return nullptr;
    auto file = FileOf(name);
    if (file.empty()) {
        Log::Error("material '" + std::string(name) + "': no materials/" + std::string(name) + ".json");
        lib.missing.emplace(name);
        return nullptr;
    }
    // "lit" stays when the file has no "shader" key. The material enters the library only once its
    // file has loaded.
    auto m = std::make_unique<Material>(std::string(name), "lit");
    std::string error;
    if (!LoadInto(*m, file, error)) {
        Log::Error("material '" + std::string(name) + "': " + error);
        lib.missing.emplace(name);
        return nullptr;
    }
    return lib.materials.emplace(std::string(name), std::move(m)).first->second.get();
}

// An existing material comes back as it is, with `shader` ignored. A new one is made without
// looking for a file, and from then on Find returns it rather than reading that file.
Material* Material::Create(std::string_view name, std::string_view shader) {
    Library& lib = Lib();
    if (auto it = lib.materials.find(name); it != lib.materials.end()) return it->second.get();
    lib.missing.erase(std::string(name));
    auto m = std::make_unique<Material>(std::string(name), std::string(shader));
    return lib.materials.emplace(std::string(name), std::move(m)).first->second.get();
}

// The missing names go too, so a file added since can be found. Ids keep counting, so a material
// loaded again gets a new one.
void Material::UnloadAll() {
    Lib() = Library{};
}

void Material::SetShader(std::string_view shader) {
    shader_ = shader;
    ++version_;
}

void Material::SetColor(std::string_view property, Color c) {
    SetVector(property, {c.r, c.g, c.b, c.a});
}

Color Material::GetColor(std::string_view property) const {
    auto it = properties_.find(property);
    if (it == properties_.end()) return Color{};
    return {it->second.x, it->second.y, it->second.z, it->second.w};
}

void Material::SetFloat(std::string_view property, float v) {
    SetVector(property, {v, 0, 0, 0});
}

float Material::GetFloat(std::string_view property) const {
    auto it = properties_.find(property);
    return it == properties_.end() ? 0.0f : it->second.x;
}

// The other property setters end here. The version rises even when the value is unchanged.
void Material::SetVector(std::string_view property, Vec4 v) {
    auto it = properties_.find(property);
    if (it == properties_.end())
        properties_.emplace(std::string(property), v);
    else
        it->second = v;
    ++version_;
}

Vec4 Material::GetVector(std::string_view property) const {
    auto it = properties_.find(property);
    return it == properties_.end() ? Vec4{} : it->second;
}

bool Material::HasProperty(std::string_view property) const {
    return properties_.count(property) > 0;
}

}  // namespace hi
