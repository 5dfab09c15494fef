/*
 * Holds a body's settings and hands them to the physics world while the component is enabled. A
 * slot_ of 0 or more means the world simulates the body: velocity reads and forces then go to the
 * world. Otherwise the component answers from its own fields. Most setters store the value first
 * and then call SettingsChanged, which does nothing outside the world.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Engine.h"

namespace hi {

static const ComponentRegistration<Rigidbody> kRegistration("Rigidbody");

namespace {
// Zeroes the frozen axes. The y and z flags must be the two bits directly above xBit: with xBit 2,
// a flags value of 4 matches 2 << 1 and clears y alone.
Vec3 Masked(Vec3 v, int flags, int xBit) {
    if (flags & xBit) v.x = 0;
    if (flags & (xBit << 1)) v.y = 0;
    if (flags & (xBit << 2)) v.z = 0;
    return v;
}
}  // namespace

Rigidbody::~Rigidbody() = default;

void Rigidbody::SettingsChanged() {
    if (slot_ >= 0) PhysicsWorld::Of(Engine::Get()).BodySettingsChanged(*this);
}

void Rigidbody::SetMass(float m) {
    // Zero and negative masses are stored as 0.0001, because AddForce divides by mass_.
    mass_ = std::max(m, 1e-4f);
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool on) {
    // Without this early return, setting the same value again would wipe the stored velocities
    // below.
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    velocity_ = {};
    angularVelocity_ = {};
    SettingsChanged();
}

Vec3 Rigidbody::velocity() const {
    return slot_ >= 0 ? PhysicsWorld::Of(Engine::Get()).BodyVelocity(*this) : velocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
    velocity_ = Masked(v, constraints_, kFreezePositionX);
    if (slot_ >= 0) PhysicsWorld::Of(Engine::Get()).SetBodyVelocity(*this, velocity_);
}

Vec3 Rigidbody::angularVelocity() const {
    return slot_ >= 0 ? PhysicsWorld::Of(Engine::Get()).BodyAngularVelocity(*this) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    angularVelocity_ = Masked(w, constraints_, kFreezeRotationX);
    if (slot_ >= 0) PhysicsWorld::Of(Engine::Get()).SetBodyAngularVelocity(*this, angularVelocity_);
}

void Rigidbody::SetDrag(float d) {
    drag_ = Clamp01(d);
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = Clamp01(d);
    SettingsChanged();
}

void Rigidbody::SetConstraints(int flags) {
    // Bits outside kFreezeAll are dropped. The stored velocities are then masked again, so no
    // earlier motion survives along an axis that is now frozen.
    constraints_ = flags & kFreezeAll;
    velocity_ = Masked(velocity_, constraints_, kFreezePositionX);
    angularVelocity_ = Masked(angularVelocity_, constraints_, kFreezeRotationX);
    SettingsChanged();
}

void Rigidbody::SetBounciness(float b) {
    bounciness_ = Clamp01(b);
    SettingsChanged();
}

void Rigidbody::SetFriction(float f) {
    friction_ = std::max(f, 0.0f);
    SettingsChanged();
}

void Rigidbody::AddForce(Vec3 f, ForceMode mode) {
    if (isKinematic_) return;
    if (slot_ >= 0) {
        PhysicsWorld::Of(Engine::Get()).AddBodyForce(*this, f, static_cast<int>(mode));
        return;
    }
    // Not simulated yet: only the instantaneous kinds can be kept, as a velocity.
    if (mode == ForceMode::Impulse) velocity_ += f / mass_;
    if (mode == ForceMode::VelocityChange) velocity_ += f;
    velocity_ = Masked(velocity_, constraints_, kFreezePositionX);
}

bool Rigidbody::IsSleeping() const {
    // A body outside the world counts as awake.
    return slot_ >= 0 && PhysicsWorld::Of(Engine::Get()).BodySleeping(*this);
}

void Rigidbody::WakeUp() {
    if (slot_ >= 0) PhysicsWorld::Of(Engine::Get()).WakeBody(*this);
}

void Rigidbody::Reflect(FieldVisitor& v) {
    v.Field("mass", mass_);
    v.Field("useGravity", useGravity_);
    v.Field("isKinematic", isKinematic_);
    v.Field("drag", drag_);
    v.Field("angularDrag", angularDrag_);
    v.Field("constraints", constraints_);
    v.Field("bounciness", bounciness_);
    v.Field("friction", friction_);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Of(Engine::Get()).AddBody(*this);
}

void Rigidbody::OnDisable() {
    // slot_ is already -1 if the world was destroyed first. The test then also keeps Of from
    // creating a new world just to remove a body from it.
    if (slot_ >= 0) PhysicsWorld::Of(Engine::Get()).RemoveBody(*this);
}

}  // namespace hi
