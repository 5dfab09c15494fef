#pragma once
// Shader global values by name: every shader that declares a uniform of that name reads it,
// unless its material has a property of the same name. The grass reads its wind and obstacle
// values this way.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Math.h"

namespace hi {

struct ShaderGlobal {
    enum class Kind { Float, Vector, VectorArray } kind = Kind::Float;
    float f = 0;
    Vec4 v;
    std::vector<Vec4> array;
};

class Shader {
public:
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalVector(std::string_view name, Vec4 value);
    // Sets the whole array; a shorter array later leaves the tail as it was.
    static void SetGlobalVectorArray(std::string_view name, std::span<const Vec4> values);

    static float GetGlobalFloat(std::string_view name);
    static Vec4 GetGlobalVector(std::string_view name);
    static std::vector<Vec4> GetGlobalVectorArray(std::string_view name);
    // The value named `name`, or nullptr; for the renderer.
    static const ShaderGlobal* FindGlobal(std::string_view name);
    static void ClearGlobals();
    // Grows on every set.
    static std::uint32_t globalsVersion();
};

}  // namespace hi
