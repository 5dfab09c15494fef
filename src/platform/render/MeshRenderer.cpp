/*
 * Turns a component's mesh and material names into pointers and keeps the list of enabled
 * renderers. Setting a name only marks it dirty; the next getter calls Resolve, which looks up
 * both names and the object's MeshFilter. The setters here and Reflect also drop the draw cache,
 * so the object is gathered afresh.
 */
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

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() {
    return List();
}

void MeshRenderer::SetCastShadows(bool on) {
    castShadows_ = on;
    ForgetDrawCache();
}

void MeshRenderer::OnEnable() {
    EnabledListAdd(List(), this, slot_);
}

void MeshRenderer::OnDisable() {
    EnabledListRemove(List(), slot_, [](MeshRenderer* r) -> int& { return r->slot_; });
}

void MeshRenderer::Resolve() const {
    // Lazily: a template's fields are read before any material is needed.
    dirty_ = false;
    // An empty name skips Find, which would log it as an error. A name that finds nothing stays
    // null until `dirty_` is set again.
    resolvedMaterial_ = material_.empty() ? nullptr : Material::Find(material_);
    resolvedMesh_ = Mesh::Primitive(mesh_);
    filter_ = gameObject() ? gameObject()->GetComponent<MeshFilter>() : nullptr;
}

Material* MeshRenderer::sharedMaterial() const {
    if (dirty_) Resolve();
    return resolvedMaterial_;
}

void MeshRenderer::SetSharedMaterial(Material* material) {
    // Resolving first clears `dirty_`; otherwise a later Resolve would replace the given pointer
    // with a lookup by name.
    if (dirty_) Resolve();
    material_ = material ? material->name() : std::string();
    resolvedMaterial_ = material;
    ForgetDrawCache();
}

void MeshRenderer::SetMaterialName(std::string name) {
    ForgetDrawCache();
    material_ = std::move(name);
    dirty_ = true;
}

std::shared_ptr<Mesh> MeshRenderer::sharedMesh() const {
    if (dirty_) Resolve();
    // A filter wins even when its own mesh is null.
    if (MeshFilter* f = filter_.Get()) return f->sharedMesh();
    return resolvedMesh_;
}

void MeshRenderer::SetMeshName(std::string name) {
    ForgetDrawCache();
    mesh_ = std::move(name);
    dirty_ = true;
}

void MeshRenderer::Reflect(FieldVisitor& v) {
    ForgetDrawCache();
    dirty_ = true;
    v.Field("mesh", mesh_);
    v.Field("material", material_);
    v.Field("castShadows", castShadows_);
    v.Field("fadesInFront", fadesInFront_);
}

}  // namespace hi
