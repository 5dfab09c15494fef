#include "platform/render/MeshRenderer.h"

#include "platform/render/EnabledList.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/GameObject.h"

namespace hi {

static const ComponentRegistration<MeshRenderer> kRegistration("MeshRenderer");

namespace {
std::vector<MeshRenderer*>& List() {
    static std::vector<MeshRenderer*> list;
    return list;
}
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() { return List(); }

void MeshRenderer::OnEnable() { EnabledListAdd(List(), this, slot_); }

void MeshRenderer::OnDisable() {
    EnabledListRemove(List(), slot_, [](MeshRenderer* r) -> int& { return r->slot_; });
}

Material* MeshRenderer::sharedMaterial() const {
    // Names are resolved lazily: a template's fields are read before any material is needed.
    if (resolvedMaterialName_ != material_ || (!resolvedMaterial_ && !material_.empty())) {
        resolvedMaterialName_ = material_;
        resolvedMaterial_ = material_.empty() ? nullptr : Material::Find(material_);
    }
    return resolvedMaterial_;
}

void MeshRenderer::SetSharedMaterial(Material* material) {
    material_ = material ? material->name() : std::string();
    resolvedMaterialName_ = material_;
    resolvedMaterial_ = material;
}

void MeshRenderer::SetMaterialName(std::string name) { material_ = std::move(name); }

std::shared_ptr<Mesh> MeshRenderer::sharedMesh() const {
    if (GameObject* go = gameObject())
        if (auto* filter = go->GetComponent<MeshFilter>()) return filter->sharedMesh();
    if (resolvedMeshName_ != mesh_ || (!resolvedMesh_ && !mesh_.empty())) {
        resolvedMeshName_ = mesh_;
        resolvedMesh_ = Mesh::Primitive(mesh_);
    }
    return resolvedMesh_;
}

void MeshRenderer::SetMeshName(std::string name) { mesh_ = std::move(name); }

void MeshRenderer::Reflect(FieldVisitor& v) {
    v.Field("mesh", mesh_);
    v.Field("material", material_);
    v.Field("castShadows", castShadows_);
}

}  // namespace hi
