#pragma once
// An oriented box collider; `size` is the full edge length per local axis, in metres.

#include "platform/physics/Collider.h"

namespace hi {

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}

    Vec3 size() const { return size_; }
    void SetSize(Vec3 s);

    void Reflect(FieldVisitor& v) override;

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace hi
