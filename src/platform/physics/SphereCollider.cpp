/*
 * Changes a sphere's radius, signalling a shape change only when the value differs, and reflects
 * it after the base fields.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/scene/ComponentType.h"

namespace hi {

static const ComponentRegistration<SphereCollider> kRegistration("SphereCollider");

void SphereCollider::SetRadius(float r) {
    if (radius_ == r) return;
    radius_ = r;
    ShapeChanged();
}

void SphereCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Field("radius", radius_);
}

}  // namespace hi
