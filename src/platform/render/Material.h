#pragma once
// Materials: a shader name and named properties, shared by name. Every renderer naming the
// same material sees a change at once (the saw blades turn red together):
//
//   Material::Find("SawBlade")->SetColor("_Color", Color{1, 0, 0, 1});
//
// A material comes from assets/materials/NAME.json, e.g. {"shader":"lit","_Color":[1,0,0,1]}
// (numbers are floats, arrays of 2..4 numbers vectors; "_Color" and keys ending in "Color"
// are colours), or is created in code. Materials live until UnloadAll (end of run, tests).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/scene/Math.h"

namespace hi {

class Material {
public:
    // The material called `name`: made before, or loaded from its file; nullptr when there is
    // neither (a malformed file is logged and gives nullptr).
    static Material* Find(std::string_view name);
    // The material called `name`, made with `shader` when it does not exist yet.
    static Material* Create(std::string_view name, std::string_view shader = "lit");
    // Forgets every material (their pointers die): tests, end of run.
    static void UnloadAll();
    // Reads a material file's text {"shader": "...", "_Color": [r,g,b,a], ...} into `m`; false
    // with `error` (naming `origin`) when the text is not a material.
    static bool ReadText(Material& m, const std::string& text, const std::string& origin, std::string& error);

    const std::string& name() const { return name_; }
    const std::string& shader() const { return shader_; }
    void SetShader(std::string_view shader);

    void SetColor(std::string_view property, Color c);
    // The property as a colour; white when absent.
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float v);
    // The property as a float; 0 when absent.
    float GetFloat(std::string_view property) const;
    void SetVector(std::string_view property, Vec4 v);
    Vec4 GetVector(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    // Every property as a 4-vector (a float fills x); for the renderer.
    const std::map<std::string, Vec4, std::less<>>& properties() const { return properties_; }
    // Grows on every change; the renderer re-reads properties when it moves.
    std::uint32_t version() const { return version_; }
    // Process-wide unique, orders batches deterministically.
    std::uint64_t id() const { return id_; }

    Material(std::string name, std::string shader);

private:
    std::string name_;
    std::string shader_;
    std::map<std::string, Vec4, std::less<>> properties_;
    std::uint32_t version_ = 0;
    std::uint64_t id_;
};

}  // namespace hi
