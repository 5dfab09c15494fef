/*
 * Keeps named shader values in one table shared by the whole process. Setters reach their entry
 * through one lookup, which creates it if missing and raises a common version number; getters read
 * without creating and fall back to zero or an empty array. Nothing here locks.
 */
#include "platform/render/Shader.h"

#include <map>

namespace hi {
namespace {

struct Globals {
    std::map<std::string, ShaderGlobal, std::less<>> values;
    std::uint32_t version = 0;
};

Globals& G() {
    static Globals g;
    return g;
}

// The version rises even if the caller then stores an equal value. Map insertions don't move
// entries, so the reference holds until ClearGlobals.
ShaderGlobal& Slot(std::string_view name) {
    auto& values = G().values;
    auto it = values.find(name);
    if (it == values.end()) it = values.emplace(std::string(name), ShaderGlobal{}).first;
    ++G().version;
    return it->second;
}

}  // namespace

void Shader::SetGlobalFloat(std::string_view name, float value) {
    ShaderGlobal& g = Slot(name);
    g.kind = ShaderGlobal::Kind::Float;
    g.f = value;
    // Both forms are filled: 2.5 reads back as (2.5, 0, 0, 0) through GetGlobalVector.
    g.v = {value, 0, 0, 0};
}

void Shader::SetGlobalVector(std::string_view name, Vec4 value) {
    ShaderGlobal& g = Slot(name);
    g.kind = ShaderGlobal::Kind::Vector;
    g.v = value;
    g.f = value.x;
}

void Shader::SetGlobalVectorArray(std::string_view name, std::span<const Vec4> values) {
    ShaderGlobal& g = Slot(name);
    g.kind = ShaderGlobal::Kind::VectorArray;
    if (g.array.size() < values.size()) g.array.resize(values.size());
    std::copy(values.begin(), values.end(), g.array.begin());
}

float Shader::GetGlobalFloat(std::string_view name) {
    const ShaderGlobal* g = FindGlobal(name);
    return g ? g->f : 0.0f;
}

Vec4 Shader::GetGlobalVector(std::string_view name) {
    const ShaderGlobal* g = FindGlobal(name);
    return g ? g->v : Vec4{};
}

std::vector<Vec4> Shader::GetGlobalVectorArray(std::string_view name) {
    const ShaderGlobal* g = FindGlobal(name);
    return g ? g->array : std::vector<Vec4>{};
}

const ShaderGlobal* Shader::FindGlobal(std::string_view name) {
    auto it = G().values.find(name);
    return it == G().values.end() ? nullptr : &it->second;
}

void Shader::ClearGlobals() {
    G().values.clear();
    // Raised, not reset, so a version remembered from before the clear no longer matches.
    ++G().version;
}

std::uint32_t Shader::globalsVersion() {
    return G().version;
}

}  // namespace hi
