#pragma once
// Draws a mesh with a shared material. The mesh is the object's MeshFilter's when it has
// one, else the primitive named by "mesh". Renderers sharing mesh and material are drawn
// instanced, in one call.
//
// Fields: "mesh" (box, cylinder, cone, sphere, plane, blade), "material" (a material name),
// "castShadows" (a soft blob under the object, default true).

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace hi {

class Material;
class MeshFilter;

class MeshRenderer : public Component {
public:
    // The material all renderers of that name share; null when the name finds none.
    Material* sharedMaterial() const;
    void SetSharedMaterial(Material* material);
    const std::string& materialName() const { return material_; }
    void SetMaterialName(std::string name);
    // The mesh drawn (see the file comment); may be null.
    std::shared_ptr<Mesh> sharedMesh() const;
    const std::string& meshName() const { return mesh_; }
    void SetMeshName(std::string name);
    // Whether a shadow is drawn: its own setting, unless shadows are off for every renderer.
    bool castShadows() const { return castShadows_ && shadowsAllowed_; }
    // Off: no renderer draws a shadow (a battery saver).
    static void SetShadowsAllowed(bool on) { shadowsAllowed_ = on; }
    void SetCastShadows(bool on) { castShadows_ = on; }

    // Every renderer that is enabled on an active object, in the order they were enabled.
    static const std::vector<MeshRenderer*>& Enabled();

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

private:
    friend class MeshFilter;
    void Resolve() const;

    int slot_ = -1;  // place in Enabled()
    std::string mesh_;
    std::string material_;
    bool castShadows_ = true;
    static inline bool shadowsAllowed_ = true;
    // Names are looked up once after they change, not every frame.
    mutable bool dirty_ = true;
    mutable std::shared_ptr<Mesh> resolvedMesh_;
    mutable Material* resolvedMaterial_ = nullptr;
    mutable Ref<MeshFilter> filter_;  // the object's mesh filter, if any
};

}  // namespace hi
