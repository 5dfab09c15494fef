/*
 * Picks the mesh an object shows: one set in code wins over the primitive named by the field,
 * which is looked up when sharedMesh is called. Changes to either drop the draw cache of the
 * MeshRenderer on the same object, so the mesh is gathered again.
 */
#include "platform/render/MeshFilter.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace hi {

static const ComponentRegistration<MeshFilter> kRegistration("MeshFilter");

void MeshFilter::ForgetRendererCache(bool refind) {
    if (!gameObject()) return;
    if (auto* r = gameObject()->GetComponent<MeshRenderer>()) {
        if (refind) r->dirty_ = true;
        r->ForgetDrawCache();
    }
}

std::shared_ptr<Mesh> MeshFilter::sharedMesh() const {
    if (custom_) return custom_;
    // A name that found nothing is looked up again on each call; an empty one is not.
    if (resolvedName_ != mesh_ || (!resolved_ && !mesh_.empty())) {
        resolvedName_ = mesh_;
        resolved_ = Mesh::Primitive(mesh_);
    }
    return resolved_;
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    ForgetRendererCache();
    custom_ = std::move(mesh);
}

void MeshFilter::SetMeshName(std::string name) {
    ForgetRendererCache();
    mesh_ = std::move(name);
    custom_.reset();
}

// A renderer on the same object caches which filter it draws: tell it when that changes.
void MeshFilter::OnEnable() {
    ForgetRendererCache(true);
}

void MeshFilter::OnDestroy() {
    ForgetRendererCache(true);
}

void MeshFilter::Reflect(FieldVisitor& v) {
    ForgetRendererCache();
    v.Field("mesh", mesh_);
}

}  // namespace hi
