/*
 * Holds the capsule's radius, height and axis, and calls ShapeChanged only when a setter really
 * alters one.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/scene/ComponentType.h"

namespace hi {

static const ComponentRegistration<CapsuleCollider> kRegistration("CapsuleCollider");

void CapsuleCollider::SetRadius(float r) {
    if (radius_ == r) return;
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    if (height_ == h) return;
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // Clamped before the comparison: -1 becomes 0 and 7 becomes 2, so passing 7 when the axis is
    // already 2 changes nothing.
    axis = axis < 0 ? 0 : axis > 2 ? 2 : axis;
    if (direction_ == axis) return;
    direction_ = axis;
    ShapeChanged();
}

void CapsuleCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Field("radius", radius_);
    v.Field("height", height_);
    v.Field("direction", direction_);
}

}  // namespace hi
