#pragma once
// The mesh of a scene object: a primitive by name ("mesh") or a mesh made in code (merged
// grass). A MeshRenderer on the same object draws it.

#include <memory>
#include <string>

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace hi {

class MeshFilter : public Component {
public:
    // The mesh drawn: the one set in code, else the primitive named by "mesh" (may be null).
    std::shared_ptr<Mesh> sharedMesh() const;
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    const std::string& meshName() const { return mesh_; }
    void SetMeshName(std::string name);

    void OnEnable() override;
    void OnDestroy() override;
    void Reflect(FieldVisitor& v) override;

private:
    // The renderer on this object gathers this mesh afresh (and, with `refind`, looks for
    // its filter again).
    void ForgetRendererCache(bool refind = false);

    std::string mesh_;
    mutable std::string resolvedName_;
    mutable std::shared_ptr<Mesh> resolved_;
    std::shared_ptr<Mesh> custom_;
};

}  // namespace hi
