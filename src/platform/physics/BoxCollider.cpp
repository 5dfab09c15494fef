/*
 * Holds the box's size: a new value is passed on through ShapeChanged, an equal one does nothing.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/scene/ComponentType.h"

namespace hi {

static const ComponentRegistration<BoxCollider> kRegistration("BoxCollider");

void BoxCollider::SetSize(Vec3 s) {
    if (size_ == s) return;
    size_ = s;
    ShapeChanged();
}

void BoxCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Field("size", size_);
}

}  // namespace hi
