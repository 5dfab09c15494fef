#pragma once
// Base of the box, sphere and capsule colliders: a solid or trigger volume on a scene object.
//
// A collider belongs to the nearest Rigidbody on its own object or above it; with none above it
// is static. It is in the physics world exactly while its object is active in the hierarchy and
// the component is enabled. Sizes are in metres, scaled by the object's lossy scale.

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace hi {

class Rigidbody;
class PhysicsWorld;

enum class ColliderShape : std::uint8_t { Box, Sphere, Capsule };

class Collider : public Component {
public:
    static constexpr ComponentKind kComponentKind = ComponentKind::Collider;
    ~Collider() override;

    // A trigger reports overlaps (OnTrigger*) and never pushes anything.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Centre of the volume in the object's local space.
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 c);
    // The body that owns this collider, or nullptr when it is static.
    Rigidbody* attachedRigidbody() const;
    ColliderShape shape() const { return shape_; }

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    explicit Collider(ColliderShape shape) : shape_(shape) {}
    // A size field changed: the world rebuilds the shape before the next step.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    // Ordered to pack: the flags end the class so a subclass's first field fills its tail.
    Vec3 center_{};
    int slot_ = -1;  // row in the world's collider table while in the world
    bool isTrigger_ = false;
    ColliderShape shape_;
};

}  // namespace hi
