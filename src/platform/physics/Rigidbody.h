#pragma once
// A rigid body: makes its object (and the colliders of children without a body of their own)
// move under physics.
//
// Dynamic bodies are moved by the world and write their pose back to the transform after each
// step. Kinematic bodies follow their transform; a velocity set on a kinematic body moves it by
// velocity × step each step (making a body kinematic clears its velocity, so it stays put).
// Units: metres, seconds, kilograms; angular velocity in radians per second.

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace hi {

class PhysicsWorld;

// Freeze flags for `constraints`; combine with |.
enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody final : public Component {
public:
    static constexpr ComponentKind kComponentKind = ComponentKind::Rigidbody;
    ~Rigidbody() override;

    // Kilograms; values below 1e-4 are raised to it.
    float mass() const { return mass_; }
    void SetMass(float m);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    // A kinematic body is moved only by its transform (or its velocity) and pushes dynamic ones.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on);

    // Linear velocity in m/s; frozen position axes read and stay 0.
    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    // Radians per second about world axes; frozen rotation axes stay 0.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 w);
    // Fraction of linear velocity lost per second, 0..1 (0 keeps it, 1 stops at once).
    float drag() const { return drag_; }
    void SetDrag(float d);
    // Fraction of angular velocity lost per second, 0..1.
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    // RigidbodyConstraints flags.
    int constraints() const { return constraints_; }
    void SetConstraints(int flags);
    // Restitution 0..1 and friction coefficient; static colliders take the body's values.
    float bounciness() const { return bounciness_; }
    void SetBounciness(float b);
    float friction() const { return friction_; }
    void SetFriction(float f);

    // Applies a force (N), acceleration (m/s²), impulse (N·s) or velocity change (m/s) at the
    // centre; ignored while kinematic.
    void AddForce(Vec3 f, ForceMode mode = ForceMode::Force);
    // True while the world has put this body to sleep (resting, not simulated).
    bool IsSleeping() const;
    void WakeUp();

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    // Pushes changed settings to the world's body.
    void SettingsChanged();

    float mass_ = 1;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    int constraints_ = kFreezeNone;
    float bounciness_ = 0;
    float friction_ = 0.5f;
    // Velocities held while out of the world (inactive, or set before the first step).
    Vec3 velocity_{};
    Vec3 angularVelocity_{};
    int slot_ = -1;  // row in the world's body table while in the world
};

}  // namespace hi
