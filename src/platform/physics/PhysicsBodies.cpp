// PhysicsWorld's bodies: Bullet rigid bodies built from their colliders, synced from
// transforms before each step and written back after it, and the Rigidbody-facing calls.

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/scene/GameObject.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace hi {

namespace {
float Dot4(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
}  // namespace

btTransform PhysicsWorld::Impl::FrameOf(const BodyRec& b) {
    return ToBt(b.framePos, b.frameRot);
}

void PhysicsWorld::Impl::RebuildBody(int slot) {
    BodyRec& b = Body(slot);
    Rigidbody& rb = *b.owner;
    b.rebuild = false;
    Vec3 keepVelocity = rb.velocity_, keepAngular = rb.angularVelocity_;
    if (b.rigid) {
        if (!b.kinematic && !rb.isKinematic_) {
            keepVelocity = FromBt(b.rigid->getLinearVelocity());
            keepAngular = FromBt(b.rigid->getAngularVelocity());
        }
        world->removeRigidBody(b.rigid.get());
    }
    b.kinematic = rb.isKinematic_;
    b.children.clear();
    b.layers = 0;
    for (int c : b.colliders) {
        ColliderRec& r = Rec(c);
        if (r.place != Placement::Compound) continue;
        b.children.push_back(c);
        b.layers |= 1u << r.layer;
    }
    b.meets = matrix.RowsOf(b.layers);
    b.direct = b.children.size() == 1;
    // A compound only where there are several solids: a drop is made and ended every few
    // steps, and with its one sphere the compound would go unused.
    b.compound.reset();
    if (b.children.size() > 1) {
        b.compound = std::make_unique<btCompoundShape>(false);
        for (int c : b.children)
            b.compound->addChildShape(ToBt(Rec(c).bt->localPos, Rec(c).bt->localRot), Rec(c).bt->shape.get());
    }
    btCollisionShape* shape = b.compound.get();
    b.framePos = {};
    b.frameRot = {};
    b.pulled = false;
    if (b.direct) {
        // One collider: its own shape, with Bullet's body frame on the collider (its centre
        // is the centre of mass). A compound would drop the contact as soon as the child's
        // exact bounds part, so resting bodies would flicker in and out of touch.
        const ColliderRec& only = Rec(b.children[0]);
        shape = only.bt->shape.get();
        b.framePos = only.bt->localPos;
        b.frameRot = only.bt->localRot;
    }
    b.plainFrame = b.framePos == Vec3{} && b.frameRot == Quat::Identity();
    if (b.children.empty()) {
        if (!b.standIn) b.standIn = std::make_unique<btSphereShape>(0.05f);
        shape = b.standIn.get();
    }
    float mass = b.kinematic ? 0.0f : rb.mass_;
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    Transform* t = rb.transform();
    if (!b.rigid) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        b.rigid = std::make_unique<btRigidBody>(info);
        b.rigid->setUserIndex(slot);
        b.rigid->setUserIndex2(kBodyObject);
    } else {
        b.rigid->setCollisionShape(shape);
        b.rigid->setMassProps(mass, inertia);
    }
    // The transform holds the object's pose (dynamic ones were written back last step).
    b.rigid->setWorldTransform(ToBt(t->position(), t->rotation()) * FrameOf(b));
    b.rigid->setInterpolationWorldTransform(b.rigid->getWorldTransform());
    b.version = t->version();
    int flags = b.rigid->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    b.rigid->setCollisionFlags(b.kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
    b.resting = false;
    b.stillSteps = 0;
    b.rigid->forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    b.rigid->setDeactivationTime(0);
    auto axisFactor = [&](int firstBit) {
        int f = rb.constraints_;
        return btVector3(f & firstBit ? 0 : 1, f & (firstBit << 1) ? 0 : 1, f & (firstBit << 2) ? 0 : 1);
    };
    b.rigid->setLinearFactor(axisFactor(kFreezePositionX));
    b.rigid->setAngularFactor(axisFactor(kFreezeRotationX));
    b.rigid->setDamping(rb.drag_, rb.angularDrag_);
    b.rigid->setRestitution(rb.bounciness_);
    b.rigid->setFriction(rb.friction_);
    int rflags = b.rigid->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    // The gyroscopic term (w x Iw) is zero for a body whose inertia is the same about every
    // axis, as every drop's is; Bullet would still solve a 3x3 system for it each step.
    if (inertia.x() == inertia.y() && inertia.y() == inertia.z())
        rflags &= ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    else
        rflags |= BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    b.rigid->setFlags(rb.useGravity_ ? rflags : rflags | BT_DISABLE_WORLD_GRAVITY);
    world->addRigidBody(b.rigid.get(), static_cast<int>(b.layers), static_cast<int>(b.meets));
    b.rigid->setGravity(rb.useGravity_ ? ToBt(gravity) : btVector3(0, 0, 0));
    if (b.kinematic) {
        b.rigid->setLinearVelocity(btVector3(0, 0, 0));
        b.rigid->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        b.rigid->setLinearVelocity(ToBt(keepVelocity));
        b.rigid->setAngularVelocity(ToBt(keepAngular));
    }
}

void PhysicsWorld::Impl::SyncBody(int slot, float dt) {
    BodyRec& b = Body(slot);
    Rigidbody& rb = *b.owner;
    Transform* t = b.transform;
    if (b.kinematic) {
        if (!(rb.velocity_ == Vec3{})) t->SetPosition(t->position() + rb.velocity_ * dt);
        Vec3 w = rb.angularVelocity_;
        if (float speed = w.Magnitude(); speed > 0)
            t->SetRotation(Quat::AngleAxis(speed * dt * kRad2Deg, w / speed) * t->rotation());
    }
    // A body that neither moved nor was moved keeps its colliders where they are.
    bool moved = !b.kinematic && b.rigid->isActive();
    if (b.kinematic && b.stillSteps < 2) ++b.stillSteps;
    if (t->version() != b.version) {
        moved = true;
        b.stillSteps = 0;
        b.version = t->version();
        btTransform pose = ToBt(t->position(), t->rotation()) * FrameOf(b);
        b.rigid->setWorldTransform(pose);
        b.pulled = false;
        if (!b.kinematic) {
            b.rigid->setInterpolationWorldTransform(pose);
            b.rigid->activate(true);
        }
    }
    b.velocityBefore = b.kinematic ? rb.velocity_ : FromBt(b.rigid->getLinearVelocity());
    const btTransform& bulletPose = b.rigid->getWorldTransform();
    Vec3 bodyPos;
    Quat bodyRot;
    bool posed = false, shapeMoved = false;
    const bool layersMoved = layersSeen != engine.layerChanges();
    for (int c : b.colliders) {
        ColliderRec& r = Rec(c);
        Transform* ct = r.transform;
        if (layersMoved && (ct->gameObject()->layer() & 31) != r.layer) {
            deferred.push_back(c);  // a new layer: placed afresh below
            continue;
        }
        if (ct->version() == r.bt->version && !moved) continue;
        if (ct->version() != r.bt->version) {
            r.bt->version = ct->version();
            Vec3 scale;
            ShapeInstance now = ShapeOf(*r.owner, &scale);
            if (!(scale == r.bt->scale) || !StillBelow(*r.owner, b)) {
                deferred.push_back(c);  // a new size, or reparented: placed afresh below
                continue;
            }
            r.world = now;
            Vec3 oldPos = r.bt->localPos;
            Quat oldRot = r.bt->localRot;
            TakeLocalPose(r, b);
            // Most changes are the body's own move, which leaves the collider where it was on
            // the body; touching the shape then would reset Bullet's contacts for nothing.
            bool sameLocal = (r.bt->localPos - oldPos).SqrMagnitude() < 1e-10f &&
                             std::fabs(std::fabs(Dot4(r.bt->localRot, oldRot)) - 1) < 1e-6f;
            if (r.place == Placement::Compound && !sameLocal) {
                auto it = std::find(b.children.begin(), b.children.end(), c);
                if (b.direct) {
                    b.rebuild = true;  // the body frame follows the collider
                } else if (it != b.children.end()) {
                    b.compound->updateChildTransform(static_cast<int>(it - b.children.begin()),
                                                     ToBt(r.bt->localPos, r.bt->localRot), false);
                    shapeMoved = true;
                }
            }
        }
        if (b.direct && r.place == Placement::Compound) {  // Bullet's frame is this collider's
            if (b.pulled) {
                r.world.position = b.pulledPos;
                r.world.rotation = b.pulledRot;
            } else {
                r.world.position = FromBt(bulletPose.getOrigin());
                r.world.rotation = FromBt(bulletPose.getRotation());
            }
        } else {
            if (!posed) {
                btTransform pose = bulletPose * FrameOf(b).inverse();
                bodyPos = FromBt(pose.getOrigin());
                bodyRot = FromBt(pose.getRotation());
                posed = true;
            }
            r.world.position = bodyPos + bodyRot * r.bt->localPos;
            r.world.rotation = bodyRot * r.bt->localRot;
        }
        if (r.bt->object) r.bt->object->setWorldTransform(ToBt(r.world.position, r.world.rotation));
    }
    if (shapeMoved) b.compound->recalculateLocalAabb();
}

void PhysicsWorld::Impl::SettleKinematics() {
    // Only a kinematic body held still for two steps, or one resting, can change state:
    // while every kinematic body moves (a car driving), Bullet's pairs need no reading.
    bool any = false;
    for (const BodyRec& b : bodies) any = any || (b.owner && b.kinematic && (b.stillSteps >= 2 || b.resting));
    if (!any) return;
    ++settleStamp;
    pairedAt.resize(bodies.size());
    btBroadphasePairArray& pairsNow = world->getPairCache()->getOverlappingPairArray();
    // Bullet's pairs are all between solids: triggers meet through our own tests, which read
    // neither the flag nor the velocity, so the collector passing over drops lying still
    // leaves them at rest.
    for (int i = 0; i < pairsNow.size(); ++i) {
        const auto* o0 = static_cast<const btCollisionObject*>(pairsNow[i].m_pProxy0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(pairsNow[i].m_pProxy1->m_clientObject);
        for (const btCollisionObject* o : {o0, o1})
            if (o->getUserIndex2() == kBodyObject)
                pairedAt[static_cast<std::size_t>(o->getUserIndex())] = settleStamp;
    }
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        BodyRec& b = bodies[i];
        if (!b.owner || !b.kinematic || !b.rigid) continue;
        // Two still steps: the last one had Bullet compute the velocity from equal poses.
        // A massless body is already flagged static beside kinematic; only then does dropping
        // the kinematic flag leave it static rather than dynamic.
        bool rest = b.stillSteps >= 2 && pairedAt[i] != settleStamp && b.rigid->isStaticObject();
        if (rest == b.resting) continue;
        b.resting = rest;
        int flags = b.rigid->getCollisionFlags();
        b.rigid->setCollisionFlags(rest ? flags & ~btCollisionObject::CF_KINEMATIC_OBJECT
                                        : flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Asleep while at rest: Bullet then neither recomputes its bounds nor saves its
        // kinematic state each step. Bodies that move still find it (their own bounds move)
        // and land on it as on any static solid.
        b.rigid->forceActivationState(rest ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    }
}

void PhysicsWorld::Impl::WakeResting(const btCollisionObject* o) {
    if (o->getUserIndex2() != kBodyObject) return;
    BodyRec& b = Body(o->getUserIndex());
    if (!b.resting) return;
    b.resting = false;
    b.stillSteps = 0;
    b.rigid->setCollisionFlags(b.rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.rigid->forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsWorld::Impl::WriteBack(int slot) {
    BodyRec& b = Body(slot);
    if (b.kinematic || !b.rigid->isActive()) return;
    Transform* t = b.owner->transform();
    const btTransform& pose = b.rigid->getWorldTransform();
    b.pulledPos = FromBt(pose.getOrigin());
    b.pulledRot = FromBt(pose.getRotation());
    b.pulled = true;
    if (b.plainFrame) {
        t->SetPositionAndRotation(b.pulledPos, b.pulledRot);
    } else {
        btTransform object = pose * FrameOf(b).inverse();
        t->SetPositionAndRotation(FromBt(object.getOrigin()), FromBt(object.getRotation()));
    }
    b.version = t->version();
    for (int c : b.colliders) Rec(c).bt->version = Rec(c).owner->transform()->version();
}

// ==================================================================== PhysicsWorld

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.slot_ >= 0) return;
    Impl& w = *impl_;
    int slot;
    if (!w.freeBodies.empty()) {
        slot = w.freeBodies.back();
        w.freeBodies.pop_back();
    } else {
        slot = static_cast<int>(w.bodies.size());
        w.bodies.emplace_back();
    }
    Impl::BodyRec& b = w.Body(slot);
    b = Impl::BodyRec{};
    b.owner = &rb;
    b.transform = rb.transform();
    rb.slot_ = slot;
    // Colliders already placed below this body now belong to it.
    auto claim = [&](auto& self, Transform* t, bool top) -> void {
        for (const auto& comp : t->gameObject()->components()) {
            if (!top)
                if (auto* other = dynamic_cast<Rigidbody*>(comp.get()); other && other->slot_ >= 0) return;
        }
        for (const auto& comp : t->gameObject()->components())
            if (auto* c = dynamic_cast<Collider*>(comp.get());
                c && c->slot_ >= 0 && w.Rec(c->slot_).place != Placement::Pending)
                w.Repend(c->slot_);
        for (Transform* child : t->children()) self(self, child, false);
    };
    claim(claim, rb.transform(), true);
    w.RebuildBody(slot);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    if (rb.slot_ < 0) return;
    Impl& w = *impl_;
    int slot = rb.slot_;
    std::vector<int> owned = w.Body(slot).colliders;
    for (int c : owned) w.Repend(c);  // they find the next body up, or become static
    Impl::BodyRec& b = w.Body(slot);
    if (b.rigid) w.world->removeRigidBody(b.rigid.get());
    b = Impl::BodyRec{};
    rb.slot_ = -1;
    w.freeBodies.push_back(slot);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& rb) {
    if (rb.slot_ >= 0) impl_->Body(rb.slot_).rebuild = true;
}

Rigidbody* PhysicsWorld::BodyOf(const Collider& c) const {
    if (c.slot_ < 0) return nullptr;
    const Impl::ColliderRec& r = impl_->colliders[static_cast<std::size_t>(c.slot_)];
    int b = r.place == Placement::Pending ? Impl::FindBody(c) : r.body;
    return b >= 0 ? impl_->bodies[static_cast<std::size_t>(b)].owner : nullptr;
}

Vec3 PhysicsWorld::BodyVelocity(const Rigidbody& rb) const {
    const Impl::BodyRec& b = impl_->bodies[static_cast<std::size_t>(rb.slot_)];
    if (rb.isKinematic_ || b.kinematic || !b.rigid) return rb.velocity_;
    return FromBt(b.rigid->getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& rb, Vec3 v) {
    Impl::BodyRec& b = impl_->Body(rb.slot_);
    if (rb.isKinematic_ || b.kinematic || !b.rigid) return;
    b.rigid->setLinearVelocity(ToBt(v));
    if (!(v == Vec3{})) b.rigid->activate(true);
}

Vec3 PhysicsWorld::BodyAngularVelocity(const Rigidbody& rb) const {
    const Impl::BodyRec& b = impl_->bodies[static_cast<std::size_t>(rb.slot_)];
    if (rb.isKinematic_ || b.kinematic || !b.rigid) return rb.angularVelocity_;
    return FromBt(b.rigid->getAngularVelocity());
}

void PhysicsWorld::SetBodyAngularVelocity(Rigidbody& rb, Vec3 w) {
    Impl::BodyRec& b = impl_->Body(rb.slot_);
    if (rb.isKinematic_ || b.kinematic || !b.rigid) return;
    b.rigid->setAngularVelocity(ToBt(w));
    if (!(w == Vec3{})) b.rigid->activate(true);
}

void PhysicsWorld::AddBodyForce(Rigidbody& rb, Vec3 f, int mode) {
    Impl::BodyRec& b = impl_->Body(rb.slot_);
    if (b.kinematic || !b.rigid) return;
    switch (static_cast<ForceMode>(mode)) {
        case ForceMode::Force:
            b.rigid->applyCentralForce(ToBt(f));
            break;
        case ForceMode::Acceleration:
            b.rigid->applyCentralForce(ToBt(f * rb.mass_));
            break;
        case ForceMode::Impulse:
            b.rigid->applyCentralImpulse(ToBt(f));
            break;
        case ForceMode::VelocityChange:
            b.rigid->setLinearVelocity(b.rigid->getLinearVelocity() + ToBt(f) * b.rigid->getLinearFactor());
            break;
    }
    b.rigid->activate(true);
}

bool PhysicsWorld::BodySleeping(const Rigidbody& rb) const {
    const Impl::BodyRec& b = impl_->bodies[static_cast<std::size_t>(rb.slot_)];
    return b.rigid && !b.kinematic && b.rigid->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeBody(Rigidbody& rb) {
    Impl::BodyRec& b = impl_->Body(rb.slot_);
    if (b.rigid && !b.kinematic) b.rigid->activate(true);
}

}  // namespace hi
