#pragma once
// A capsule collider: `height` is the full length including both caps, along the local axis
// `direction` (0 = x, 1 = y, 2 = z). A height below twice the radius makes a sphere.

#include "platform/physics/Collider.h"

namespace hi {

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}

    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);

    void Reflect(FieldVisitor& v) override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace hi
