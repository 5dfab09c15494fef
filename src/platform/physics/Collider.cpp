/*
 * Ties a collider's life to the physics world: enabling adds it, disabling or destroying removes
 * it. A slot_ of 0 or more marks it as in the world, and the other calls to the world depend on
 * that.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"

namespace hi {

Collider::~Collider() = default;

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(Vec3 c) {
    if (center_ == c) return;
    center_ = c;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // In the world, the world's own record answers; outside it, the object's parents are searched.
    if (slot_ >= 0) return PhysicsWorld::Of(Engine::Get()).BodyOf(*this);
    return gameObject()->GetComponentInParent<Rigidbody>();
}

void Collider::ShapeChanged() {
    // Outside the world there is nothing to rebuild, so only the field changes.
    if (slot_ >= 0) PhysicsWorld::Of(Engine::Get()).ColliderChanged(*this);
}

void Collider::Reflect(FieldVisitor& v) {
    v.Field("isTrigger", isTrigger_);
    v.Field("center", center_);
}

void Collider::OnEnable() {
    PhysicsWorld::Of(Engine::Get()).AddCollider(*this);
}

void Collider::OnDisable() {
    if (slot_ >= 0) PhysicsWorld::Of(Engine::Get()).RemoveCollider(*this);
}

void Collider::OnDestroy() {
    if (slot_ >= 0) PhysicsWorld::Of(Engine::Get()).RemoveCollider(*this);
}

}  // namespace hi
