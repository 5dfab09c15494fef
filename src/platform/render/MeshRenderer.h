#pragma once
// Draws a mesh with a shared material. The mesh is the object's MeshFilter's when it has
// one, else the primitive named by "mesh". Renderers sharing mesh and material are drawn
// instanced, in one call.
//
// Fields: "mesh" (box, cylinder, cone, sphere, plane, blade), "material" (a material name),
// "castShadows" (a soft blob under the object, default true), "fadesInFront" (drawn
// see-through while it stands between the camera and the view's focus, default false: a
// house in front of the car).

#include <cstdint>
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
    static void SetShadowsAllowed(bool on) {
        if (on != shadowsAllowed_) ++shadowsVersion_;
        shadowsAllowed_ = on;
    }
    static bool ShadowsAllowed() { return shadowsAllowed_; }
    // Changes whenever shadows are allowed or forbidden, so cached blobs are taken again.
    static std::uint32_t ShadowsVersion() { return shadowsVersion_; }
    void SetCastShadows(bool on);
    bool fadesInFront() const { return fadesInFront_; }
    void SetFadesInFront(bool on) { fadesInFront_ = on; }

    // Every renderer that is enabled on an active object, in the order they were enabled.
    static const std::vector<MeshRenderer*>& Enabled();

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

private:
    friend class MeshFilter;
    friend class Renderer;
    void Resolve() const;
    // Mesh, material or shadow setting changed: gathered afresh next frame.
    void ForgetDrawCache() const { draw_.epoch = ~std::uint64_t{0}; }

    // What the renderer gathered for this one last time; a plant that neither moved nor
    // changed costs a comparison, a view test and a copy of its matrix.
    struct DrawCache {
        std::uint64_t epoch = ~std::uint64_t{0};  // the renderer's batch list it was resolved in
        const Mesh* mesh = nullptr;               // null: nothing to draw
        std::uint32_t meshVersion = 0;
        std::uint32_t batch = 0;        // the renderer's batch of this mesh and material
        std::uint32_t coarseBatch = 0;  // and of its coarse version, when it has one
        bool hasCoarse = false;
        std::uint32_t poseVersion = 0;     // transform version the bounds were taken at
        std::uint32_t shadowsVersion = 0;  // ShadowsVersion() the blob was decided at
        bool posed = false;
        bool empty = false;   // the mesh has no triangles (yet)
        bool shadow = false;  // casts a blob
        Vec3 centre;          // world bounding sphere
        float radius = 0;
        Vec3 shadowAt;  // the blob's centre and width
        float shadowSize = 0;
        Vec3 boundsLo, boundsHi;  // world box (of the mesh's box's two corners)
    };
    mutable DrawCache draw_;

    int slot_ = -1;  // place in Enabled()
    std::string mesh_;
    std::string material_;
    bool castShadows_ = true;
    bool fadesInFront_ = false;
    static inline bool shadowsAllowed_ = true;
    static inline std::uint32_t shadowsVersion_ = 0;
    // Names are looked up once after they change, not every frame.
    mutable bool dirty_ = true;
    mutable std::shared_ptr<Mesh> resolvedMesh_;
    mutable Material* resolvedMaterial_ = nullptr;
    mutable Ref<MeshFilter> filter_;  // the object's mesh filter, if any
};

}  // namespace hi
