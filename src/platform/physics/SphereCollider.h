#pragma once
// A sphere collider; the radius is scaled by the largest axis of the object's scale.

#include "platform/physics/Collider.h"

namespace hi {

class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}

    float radius() const { return radius_; }
    void SetRadius(float r);

    void Reflect(FieldVisitor& v) override;

private:
    float radius_ = 0.5f;
};

}  // namespace hi
