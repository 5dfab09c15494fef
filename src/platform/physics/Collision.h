#pragma once
// What OnCollisionEnter receives. Pointers are valid for the duration of the callback only;
// keep a Ref if the other side is needed later.

#include "platform/scene/Math.h"

namespace hi {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vec3 point;            // world position of the contact, metres
    Vec3 normal;           // unit, pointing from the other collider toward this one
    float separation = 0;  // negative while penetrating, metres
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Transform* transform = nullptr;    // the other collider's transform
    Rigidbody* rigidbody = nullptr;    // the other side's body, nullptr when static
    // Other side's velocity minus this side's, taken before the contact was resolved (m/s).
    Vec3 relativeVelocity;
    ContactPoint contact;  // the deepest point of the contact
    int contactCount = 0;
};

}  // namespace hi
