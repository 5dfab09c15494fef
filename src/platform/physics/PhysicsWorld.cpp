#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactPairs.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeOverlap.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/StaticGrid.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <btBulletDynamicsCommon.h>

namespace hi {
namespace {

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform ToBt(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }

// userIndex2 of every Bullet object we add: which table userIndex points into.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;

// Where a collider lives while it is in the world.
enum class Placement : std::uint8_t {
    Pending,      // waiting for the next step to find its body and be placed
    Grid,         // static trigger: our grid, never Bullet
    StaticSolid,  // static solid: a sleeping Bullet object
    Compound,     // solid of a body: a child of the body's shape
    BodyTrigger,  // trigger of a body: its own Bullet object that follows the body
};

bool IsStatic(Placement p) { return p == Placement::Grid || p == Placement::StaticSolid; }

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

}  // namespace

struct PhysicsWorld::Impl final : TransformWatcher, btOverlapFilterCallback {
    // What a collider needs once it is in Bullet (static solids and all colliders of bodies);
    // static triggers, by far the most numerous, do without it.
    struct BulletPart {
        std::uint32_t version = 0;  // transform version the pose was last taken at
        Vec3 scale{1, 1, 1};        // lossy scale the shape was built for
        Vec3 localPos;              // relative to the owning body's object
        Quat localRot;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object;
    };
    struct ColliderRec {
        Collider* owner = nullptr;  // nullptr: free row
        std::uint32_t uid = 0;      // never reused: pairs name colliders by it
        Placement place = Placement::Pending;
        bool trigger = false;
        bool dirty = false;  // queued in dirty_
        std::uint8_t layer = 0;
        int body = -1;
        ShapeInstance world;
        std::unique_ptr<BulletPart> bt;
    };
    struct BodyRec {
        Rigidbody* owner = nullptr;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btSphereShape> standIn;  // while the body has no solid collider
        std::unique_ptr<btRigidBody> rigid;
        std::vector<int> colliders;  // every collider it owns
        std::vector<int> children;   // collider per child of the body's shape
        std::uint32_t version = 0;
        bool rebuild = true;
        bool kinematic = false;
        bool direct = false;  // the body's shape is its one collider's, not the compound
        btTransform frame = btTransform::getIdentity();  // Bullet's body frame in the object's
        std::uint32_t layers = 0;  // layers of its solid colliders
        std::uint32_t meets = 0;   // layers any of them may meet
        Vec3 velocityBefore;       // linear velocity at the start of the step
    };
    explicit Impl(Engine& e) : engine(e) {
        config = std::make_unique<btDefaultCollisionConfiguration>();
        dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
        broadphase = std::make_unique<btDbvtBroadphase>();
        solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
        world->setForceUpdateAllAabbs(false);
        world->getPairCache()->setOverlapFilterCallback(this);
        world->setGravity(ToBt(gravity));
    }

    ~Impl() override {
        for (auto& c : colliders) {
            if (c.bt && c.bt->object) world->removeCollisionObject(c.bt->object.get());
            if (c.owner && c.owner->transform()->watcher() == this) c.owner->transform()->SetWatcher(nullptr);
            if (c.owner) c.owner->slot_ = -1;
        }
        for (auto& b : bodies) {
            if (b.rigid) world->removeRigidBody(b.rigid.get());
            if (b.owner) b.owner->slot_ = -1;
        }
        colliders.clear();
        bodies.clear();
    }

    // ---------------------------------------------------------------- layer matrix, filter

    struct Side {
        int body = -1;
        bool trigger = false;
        bool dynamicSolid = false;
        std::uint32_t layers = 0, meets = 0;
    };
    Side SideOf(const btCollisionObject* o) const {
        Side s;
        if (o->getUserIndex2() == kBodyObject) {
            const BodyRec& b = bodies[static_cast<std::size_t>(o->getUserIndex())];
            s.body = o->getUserIndex();
            s.dynamicSolid = !b.kinematic;
            s.layers = b.layers;
            s.meets = b.meets;
        } else {
            const ColliderRec& c = colliders[static_cast<std::size_t>(o->getUserIndex())];
            s.body = c.body;
            s.trigger = c.trigger;
            s.layers = 1u << c.layer;
            s.meets = matrix.Row(c.layer);
        }
        return s;
    }

    // Which Bullet pairs exist at all: no body with itself, no static with static, the layer
    // matrix, and solids only where a dynamic body can feel them.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Proxies carry their layers as group and the layers they meet as mask: most pairs
        // (the car and its triggers against everything) end here.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        Side a = SideOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        Side b = SideOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (a.body >= 0 && a.body == b.body) return false;
        if (a.body < 0 && b.body < 0) return false;
        if ((a.layers & b.meets) == 0) return false;
        if (!a.trigger && !b.trigger) return a.dynamicSolid || b.dynamicSolid;
        return true;
    }

    void RefilterAll() {
        matrixDirty = false;
        for (auto& b : bodies) b.meets = matrix.RowsOf(b.layers);
        btCollisionObjectArray& objs = world->getCollisionObjectArray();
        for (int i = 0; i < objs.size(); ++i) {
            Side side = SideOf(objs[i]);
            objs[i]->getBroadphaseHandle()->m_collisionFilterGroup = static_cast<int>(side.layers);
            objs[i]->getBroadphaseHandle()->m_collisionFilterMask = static_cast<int>(side.meets);
            world->refreshBroadphaseProxy(objs[i]);
        }
    }


    // ---------------------------------------------------------------- collider rows
    bool Alive(int slot, std::uint32_t uid) const {
        return slot >= 0 && static_cast<std::size_t>(slot) < colliders.size() &&
               colliders[static_cast<std::size_t>(slot)].owner && colliders[static_cast<std::size_t>(slot)].uid == uid;
    }
    ColliderRec& Rec(int slot) { return colliders[static_cast<std::size_t>(slot)]; }
    BodyRec& Body(int slot) { return bodies[static_cast<std::size_t>(slot)]; }

    int AllocCollider(Collider& c) {
        int slot;
        if (!freeColliders.empty()) {
            slot = freeColliders.back();
            freeColliders.pop_back();
        } else {
            slot = static_cast<int>(colliders.size());
            colliders.emplace_back();
            seen.push_back(0);
        }
        ColliderRec& r = Rec(slot);
        r = ColliderRec{};
        r.owner = &c;
        r.uid = ++nextUid;
        c.slot_ = slot;
        // Placed at once so that a scene's static colliders cost nothing in its first step; a
        // body enabled later on this object or above claims it back.
        Place(slot);
        return slot;
    }

    void FreeCollider(int slot) {
        Detach(slot);
        ColliderRec& r = Rec(slot);
        r.owner->slot_ = -1;
        r = ColliderRec{};
        freeColliders.push_back(slot);
    }

    static std::unique_ptr<btCollisionShape> MakeShape(const ShapeInstance& si) {
        switch (si.kind) {
            case ColliderShape::Box: {
                auto box = std::make_unique<btBoxShape>(ToBt(si.halfExtents));
                float smallest = std::min({si.halfExtents.x, si.halfExtents.y, si.halfExtents.z});
                box->setMargin(std::min(0.04f, std::max(smallest * 0.2f, 1e-4f)));
                return box;
            }
            case ColliderShape::Capsule:
                if (si.halfLength > 0) {
                    if (si.axis == 0) return std::make_unique<btCapsuleShapeX>(si.radius, 2 * si.halfLength);
                    if (si.axis == 2) return std::make_unique<btCapsuleShapeZ>(si.radius, 2 * si.halfLength);
                    return std::make_unique<btCapsuleShape>(si.radius, 2 * si.halfLength);
                }
                return std::make_unique<btSphereShape>(si.radius);
            case ColliderShape::Sphere:
                break;
        }
        return std::make_unique<btSphereShape>(si.radius);
    }

    // The nearest body in the world on `c`'s object or above it, or -1.
    static int FindBody(const Collider& c) {
        for (Transform* t = c.transform(); t; t = t->parent())
            for (const auto& comp : t->gameObject()->components())
                if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->slot_ >= 0) return rb->slot_;
        return -1;
    }

    bool HasOtherStatic(const GameObject& go, const Collider* except) const {
        for (const auto& comp : go.components())
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c != except && c->slot_ >= 0 &&
                                                              IsStatic(colliders[static_cast<std::size_t>(c->slot_)].place))
                return true;
        return false;
    }

    // Takes a collider out of wherever it is placed; its row and uid stay.
    void Detach(int slot) {
        ColliderRec& r = Rec(slot);
        switch (r.place) {
            case Placement::Pending:
                break;
            case Placement::Grid:
                grids[static_cast<std::size_t>(r.layer)].Remove(slot, BoundsOf(r.world));
                --staticTriggers;
                break;
            case Placement::StaticSolid:
                world->removeCollisionObject(r.bt->object.get());
                break;
            case Placement::Compound:
            case Placement::BodyTrigger: {
                if (r.bt->object) world->removeCollisionObject(r.bt->object.get());
                BodyRec& b = Body(r.body);
                std::erase(b.colliders, slot);
                if (r.place == Placement::Compound) {
                    // Out of the compound at once: its shape may be rebuilt before the body is.
                    auto it = std::find(b.children.begin(), b.children.end(), slot);
                    if (it != b.children.end() && b.compound) {
                        b.compound->removeChildShapeByIndex(static_cast<int>(it - b.children.begin()));
                        *it = b.children.back();  // Bullet moves its last child into the gap too
                        b.children.pop_back();
                    }
                    if (b.direct) {  // the body was using this collider's shape as its own
                        if (!b.standIn) b.standIn = std::make_unique<btSphereShape>(0.05f);
                        b.rigid->setCollisionShape(b.standIn.get());
                        b.direct = false;
                    }
                    b.rebuild = true;
                }
                break;
            }
        }
        if (IsStatic(r.place)) {
            Transform* t = r.owner->transform();
            if (t->watcher() == this && !HasOtherStatic(*r.owner->gameObject(), r.owner)) t->SetWatcher(nullptr);
        }
        r.place = Placement::Pending;
        r.body = -1;
        r.bt.reset();
    }

    void Repend(int slot) {
        Detach(slot);
        pending.push_back(slot);
    }

    void MakeObject(ColliderRec& r, int slot, int flags) {
        r.bt->object = std::make_unique<btCollisionObject>();
        r.bt->object->setCollisionShape(r.bt->shape.get());
        r.bt->object->setCollisionFlags(flags);
        r.bt->object->setUserIndex(slot);
        r.bt->object->setUserIndex2(kColliderObject);
        r.bt->object->setWorldTransform(ToBt(r.world.position, r.world.rotation));
    }

    void AddObject(ColliderRec& r) {
        world->addCollisionObject(r.bt->object.get(), static_cast<int>(1u << r.layer),
                                  static_cast<int>(matrix.Row(r.layer)));
    }

    // True while `c` still hangs below the body it belongs to (a cheap reparenting check).
    bool StillBelow(const Collider& c, const BodyRec& b) const {
        const Transform* top = b.owner->transform();
        for (const Transform* t = c.transform(); t; t = t->parent())
            if (t == top) return true;
        return false;
    }

    // Finds the collider's body and puts it where it belongs.
    void Place(int slot) {
        ColliderRec& r = Rec(slot);
        Collider& c = *r.owner;
        r.trigger = c.isTrigger();
        r.layer = c.gameObject()->layer() & 31;
        Vec3 scale;
        r.world = ShapeOf(c, &scale);
        r.body = FindBody(c);
        if (r.body < 0 && r.trigger) {
            r.place = Placement::Grid;
            grids[static_cast<std::size_t>(r.layer)].Insert(slot, BoundsOf(r.world));
            ++staticTriggers;
            c.transform()->SetWatcher(this);
            return;
        }
        r.bt = std::make_unique<BulletPart>();
        r.bt->scale = scale;
        r.bt->version = c.transform()->version();
        if (r.body < 0) {
            r.place = Placement::StaticSolid;
            r.bt->shape = MakeShape(r.world);
            MakeObject(r, slot, btCollisionObject::CF_STATIC_OBJECT);
            // Bullet multiplies the two sides' values: 1 here lets the body's own count.
            r.bt->object->setFriction(1);
            r.bt->object->setRestitution(1);
            r.bt->object->setActivationState(ISLAND_SLEEPING);
            AddObject(r);
            c.transform()->SetWatcher(this);
            return;
        }
        BodyRec& b = Body(r.body);
        b.colliders.push_back(slot);
        r.bt->shape = MakeShape(r.world);
        TakeLocalPose(r, b);
        if (r.trigger) {
            r.place = Placement::BodyTrigger;
            MakeObject(r, slot, btCollisionObject::CF_NO_CONTACT_RESPONSE);
            r.bt->object->forceActivationState(DISABLE_DEACTIVATION);
            AddObject(r);
        } else {
            r.place = Placement::Compound;
            b.rebuild = true;
        }
    }

    void TakeLocalPose(ColliderRec& r, BodyRec& b) {
        Transform* bt = b.owner->transform();
        Quat inv = bt->rotation().Inverse();
        r.bt->localPos = inv * (r.world.position - bt->position());
        r.bt->localRot = inv * r.world.rotation;
    }

    // Moves a static collider to its transform's pose (it was told it moved).
    void ResyncStatic(int slot) {
        ColliderRec& r = Rec(slot);
        r.dirty = false;
        if (FindBody(*r.owner) >= 0) {  // reparented under a body: it owns the collider now
            Repend(slot);
            return;
        }
        Vec3 scale;
        ShapeInstance now = ShapeOf(*r.owner, &scale);
        if (r.place == Placement::Grid) {
            auto& grid = grids[static_cast<std::size_t>(r.layer)];
            grid.Remove(slot, BoundsOf(r.world));
            r.world = now;
            grid.Insert(slot, BoundsOf(r.world));
        } else if (r.place == Placement::StaticSolid) {
            r.bt->version = r.owner->transform()->version();
            if (!(scale == r.bt->scale)) {
                Repend(slot);  // rebuilt with its new size at placement
                return;
            }
            r.world = now;
            r.bt->object->setWorldTransform(ToBt(now.position, now.rotation));
            world->updateSingleAabb(r.bt->object.get());
        }
    }

    void OnTransformChanged(Transform& t) override {
        bool any = false;
        for (const auto& comp : t.gameObject()->components()) {
            auto* c = dynamic_cast<Collider*>(comp.get());
            if (!c || c->slot_ < 0) continue;
            ColliderRec& r = Rec(c->slot_);
            if (!IsStatic(r.place)) continue;
            any = true;
            if (!r.dirty) {
                r.dirty = true;
                dirty.push_back(c->slot_);
            }
        }
        if (!any) t.SetWatcher(nullptr);
    }

    void OnLayerChanged(GameObject& go) override {
        for (const auto& comp : go.components()) {
            auto* c = dynamic_cast<Collider*>(comp.get());
            if (!c || c->slot_ < 0 || !IsStatic(Rec(c->slot_).place)) continue;
            Detach(c->slot_);
            Place(c->slot_);
        }
    }

    // ---------------------------------------------------------------- bodies
    void RebuildBody(int slot) {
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
        b.compound = std::make_unique<btCompoundShape>(false);
        for (int c : b.colliders) {
            ColliderRec& r = Rec(c);
            if (r.place != Placement::Compound) continue;
            b.compound->addChildShape(ToBt(r.bt->localPos, r.bt->localRot), r.bt->shape.get());
            b.children.push_back(c);
            b.layers |= 1u << r.layer;
        }
        b.meets = matrix.RowsOf(b.layers);
        btCollisionShape* shape = b.compound.get();
        b.direct = b.children.size() == 1;
        b.frame = btTransform::getIdentity();
        if (b.direct) {
            // One collider: its own shape, with Bullet's body frame on the collider (its centre
            // is the centre of mass). A compound would drop the contact as soon as the child's
            // exact bounds part, so resting bodies would flicker in and out of touch.
            const ColliderRec& only = Rec(b.children[0]);
            shape = only.bt->shape.get();
            b.frame = ToBt(only.bt->localPos, only.bt->localRot);
        }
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
        b.rigid->setWorldTransform(ToBt(t->position(), t->rotation()) * b.frame);
        b.rigid->setInterpolationWorldTransform(b.rigid->getWorldTransform());
        b.version = t->version();
        int flags = b.rigid->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        b.rigid->setCollisionFlags(b.kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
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

    // Before the step: bodies and their colliders to where the transforms say.
    void SyncBody(int slot, float dt) {
        BodyRec& b = Body(slot);
        Rigidbody& rb = *b.owner;
        Transform* t = rb.transform();
        if (b.kinematic) {
            if (!(rb.velocity_ == Vec3{})) t->SetPosition(t->position() + rb.velocity_ * dt);
            Vec3 w = rb.angularVelocity_;
            if (float speed = w.Magnitude(); speed > 0)
                t->SetRotation(Quat::AngleAxis(speed * dt * kRad2Deg, w / speed) * t->rotation());
        }
        // A body that neither moved nor was moved keeps its colliders where they are.
        bool moved = !b.kinematic && b.rigid->isActive();
        if (t->version() != b.version) {
            moved = true;
            b.version = t->version();
            btTransform pose = ToBt(t->position(), t->rotation()) * b.frame;
            b.rigid->setWorldTransform(pose);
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
        for (int c : b.colliders) {
            ColliderRec& r = Rec(c);
            Transform* ct = r.owner->transform();
            if ((r.owner->gameObject()->layer() & 31) != r.layer) {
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
                TakeLocalPose(r, b);
                if (r.place == Placement::Compound) {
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
                r.world.position = FromBt(bulletPose.getOrigin());
                r.world.rotation = FromBt(bulletPose.getRotation());
            } else {
                if (!posed) {
                    btTransform pose = bulletPose * b.frame.inverse();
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

    void WriteBack(int slot) {
        BodyRec& b = Body(slot);
        if (b.kinematic || !b.rigid->isActive()) return;
        Transform* t = b.owner->transform();
        btTransform pose = b.rigid->getWorldTransform() * b.frame.inverse();
        t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        b.version = t->version();
        for (int c : b.colliders) Rec(c).bt->version = Rec(c).owner->transform()->version();
    }

    // ---------------------------------------------------------------- contacts
    int ColliderOfObject(const btCollisionObject* o, int childIndex) const {
        if (o->getUserIndex2() == kColliderObject) return o->getUserIndex();
        const BodyRec& b = bodies[static_cast<std::size_t>(o->getUserIndex())];
        if (b.children.empty()) return -1;
        if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= b.children.size()) childIndex = 0;
        return b.children[static_cast<std::size_t>(childIndex)];
    }

    // Static triggers around every collider of a body (the grid is never in Bullet).
    void QueryGrid() {
        std::uint32_t filled = 0;
        for (int layer = 0; layer < 32; ++layer)
            if (!grids[static_cast<std::size_t>(layer)].empty()) filled |= 1u << layer;
        if (filled == 0) return;
        for (std::size_t bi = 0; bi < bodies.size(); ++bi) {
            if (!bodies[bi].owner) continue;
            for (int c : bodies[bi].colliders) {
                const ColliderRec& r = Rec(c);
                std::uint32_t layers = matrix.Row(r.layer) & filled;
                if (layers == 0) continue;
                Aabb box = BoundsOf(r.world);
                for (; layers; layers &= layers - 1) {
                    ++queryStamp;
                    grids[static_cast<std::size_t>(std::countr_zero(layers))].Query(box, seen, queryStamp, [&](int s) {
                        if (ShapesOverlap(Rec(c).world, Rec(s).world))
                            pairs.Touch(c, Rec(c).uid, s, Rec(s).uid, true, stepCount);
                    });
                }
            }
        }
    }

    void CollectContacts() {
        int n = dispatcher->getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            int points = m->getNumContacts();
            if (points == 0) continue;
            int deepest = 0;
            for (int p = 1; p < points; ++p)
                if (m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = p;
            const btManifoldPoint& pt = m->getContactPoint(deepest);
            int a = ColliderOfObject(m->getBody0(), pt.m_index0);
            int b = ColliderOfObject(m->getBody1(), pt.m_index1);
            if (a < 0 || b < 0 || !matrix.Meets(Rec(a).layer, Rec(b).layer)) continue;
            bool trigger = Rec(a).trigger || Rec(b).trigger;
            if (trigger) {
                if (pt.getDistance() < 0) pairs.Touch(a, Rec(a).uid, b, Rec(b).uid, true, stepCount);
                continue;
            }
            // Solids begin touching at contact and stay touching while Bullet keeps the
            // manifold: resting contacts that hover about zero do not flicker.
            if (pt.getDistance() > 0 && !pairs.Has(Rec(a).uid, Rec(b).uid)) continue;
            ContactPoint cp;
            cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            cp.normal = FromBt(pt.m_normalWorldOnB);
            cp.separation = pt.getDistance();
            pairs.Touch(a, Rec(a).uid, b, Rec(b).uid, false, stepCount, &cp, points);
        }
    }

    Vec3 VelocityOf(int colliderSlot) {
        int b = Rec(colliderSlot).body;
        if (b < 0) return {};
        BodyRec& body = Body(b);
        return body.kinematic ? FromBt(body.rigid->getLinearVelocity()) : body.velocityBefore;
    }

    using Hook = ContactPairs::Hook;

    // Calls `hook` on the components of both sides' objects, each naming the other; stops as
    // soon as either side has left the world.
    void Deliver(const ContactPairs::Pair& p, Hook hook) {
        for (bool aSide : {true, false}) {
            int self = aSide ? p.a : p.b, other = aSide ? p.b : p.a;
            Collision col;
            if (hook == Hook::Collision) {
                Collider& o = *Rec(other).owner;
                col.collider = &o;
                col.gameObject = o.gameObject();
                col.transform = o.transform();
                int ob = Rec(other).body;
                col.rigidbody = ob >= 0 ? Body(ob).owner : nullptr;
                col.relativeVelocity = VelocityOf(other) - VelocityOf(self);
                col.contact = p.contact;
                if (!aSide) col.contact.normal = -col.contact.normal;
                col.contactCount = p.contactCount;
            }
            for (std::size_t i = 1;; ++i) {  // 0 is the Transform, which has no contact hooks
                if (!Alive(p.a, p.uidA) || !Alive(p.b, p.uidB)) return;
                GameObject* go = Rec(self).owner->gameObject();
                if (i >= go->components().size()) break;
                Component* comp = go->components()[i].get();
                Collider& o = *Rec(other).owner;
                switch (hook) {
                    case Hook::Enter: comp->OnTriggerEnter(o); break;
                    case Hook::Stay: comp->OnTriggerStay(o); break;
                    case Hook::Exit: comp->OnTriggerExit(o); break;
                    case Hook::Collision: comp->OnCollisionEnter(col); break;
                }
            }
        }
    }

    void Dispatch() {
        pairs.Dispatch(
            stepCount, [this](int slot, std::uint32_t uid) { return Alive(slot, uid); },
            [this](const ContactPairs::Pair& p, Hook hook) { Deliver(p, hook); });
    }

    // ---------------------------------------------------------------- the step
    void Step(float dt) {
        ++stepCount;
        auto t0 = Clock::now();
        if (matrixDirty) RefilterAll();
        for (std::size_t i = 0; i < pending.size(); ++i) {
            int s = pending[i];
            if (Rec(s).owner && Rec(s).place == Placement::Pending) Place(s);
        }
        pending.clear();
        for (std::size_t i = 0; i < dirty.size(); ++i)
            if (Rec(dirty[i]).owner && Rec(dirty[i]).dirty) ResyncStatic(dirty[i]);
        dirty.clear();
        for (std::size_t i = 0; i < pending.size(); ++i)  // statics that changed size
            if (Rec(pending[i]).owner && Rec(pending[i]).place == Placement::Pending) Place(pending[i]);
        pending.clear();
        for (std::size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i].owner && bodies[i].rebuild) RebuildBody(static_cast<int>(i));
        for (std::size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i].owner) SyncBody(static_cast<int>(i), dt);
        if (!deferred.empty()) {
            for (int s : deferred)
                if (Rec(s).owner) Repend(s);
            deferred.clear();
            for (int s : pending)
                if (Rec(s).owner && Rec(s).place == Placement::Pending) Place(s);
            pending.clear();
        }
        for (std::size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i].owner && bodies[i].rebuild) RebuildBody(static_cast<int>(i));
        auto t1 = Clock::now();
        stats.syncSeconds = std::chrono::duration<double>(t1 - t0).count();
        QueryGrid();
        auto t2 = Clock::now();
        stats.querySeconds = std::chrono::duration<double>(t2 - t1).count();
        world->stepSimulation(dt, 0, dt);
        for (std::size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i].owner) WriteBack(static_cast<int>(i));
        CollectContacts();
        auto t3 = Clock::now();
        stats.stepSeconds = std::chrono::duration<double>(t3 - t2).count();
        Dispatch();
        stats.callbackSeconds = Since(t3);
    }

    Engine& engine;
    Vec3 gravity{0, -9.81f, 0};
    LayerMatrix matrix;
    bool matrixDirty = false;

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    std::deque<ColliderRec> colliders;  // a deque: rows never move and growth never copies
    std::vector<int> freeColliders;
    std::vector<BodyRec> bodies;
    std::vector<int> freeBodies;
    std::vector<int> pending;   // colliders waiting to be placed
    std::vector<int> dirty;     // static colliders whose transform moved
    std::vector<int> deferred;  // body colliders to place afresh
    std::array<StaticGrid, 32> grids;
    std::vector<std::uint32_t> seen;  // per collider row: last grid query that reported it
    std::uint32_t queryStamp = 0;
    std::size_t staticTriggers = 0;
    std::uint32_t nextUid = 0;

    ContactPairs pairs;
    std::uint64_t stepCount = 0;
    Stats stats;
};

// ==================================================================== PhysicsWorld

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    if (auto* w = engine.GetModule<PhysicsWorld>()) return *w;
    return engine.AddModule(std::make_unique<PhysicsWorld>(engine));
}

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(Vec3 g) {
    impl_->gravity = g;
    impl_->world->setGravity(ToBt(g));
    for (auto& b : impl_->bodies)
        if (b.owner && b.rigid && b.owner->useGravity()) {
            b.rigid->setGravity(ToBt(g));
            if (!b.kinematic) b.rigid->activate(true);
        }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    impl_->matrix.Set(a, b, !ignore);
    impl_->matrixDirty = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !impl_->matrix.Meets(a, b);
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
    Stats s = impl_->stats;
    s.bodies = static_cast<std::size_t>(std::count_if(impl_->bodies.begin(), impl_->bodies.end(),
                                                      [](const Impl::BodyRec& b) { return b.owner != nullptr; }));
    s.colliders = impl_->colliders.size() - impl_->freeColliders.size();
    s.staticTriggers = impl_->staticTriggers;
    s.pairs = impl_->pairs.size();
    return s;
}

void PhysicsWorld::OnPhysicsStep(float dt) { impl_->Step(dt); }

void PhysicsWorld::OnObjectRemoved(GameObject& go) {
    // Normally gone already through OnDisable; this covers components that never saw it.
    for (const auto& comp : go.components()) {
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->slot_ >= 0) RemoveCollider(*c);
        if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->slot_ >= 0) RemoveBody(*rb);
    }
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.slot_ < 0) impl_->AllocCollider(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (c.slot_ >= 0) impl_->FreeCollider(c.slot_);
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    if (c.slot_ < 0 || impl_->Rec(c.slot_).place == Placement::Pending) return;
    impl_->Detach(c.slot_);
    impl_->Place(c.slot_);  // same row and uid: pairs it is in carry on
}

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
    rb.slot_ = slot;
    // Colliders already placed below this body now belong to it.
    auto claim = [&](auto& self, Transform* t, bool top) -> void {
        for (const auto& comp : t->gameObject()->components()) {
            if (!top)
                if (auto* other = dynamic_cast<Rigidbody*>(comp.get()); other && other->slot_ >= 0) return;
        }
        for (const auto& comp : t->gameObject()->components())
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->slot_ >= 0 &&
                                                              w.Rec(c->slot_).place != Placement::Pending)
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
        case ForceMode::Force: b.rigid->applyCentralForce(ToBt(f)); break;
        case ForceMode::Acceleration: b.rigid->applyCentralForce(ToBt(f * rb.mass_)); break;
        case ForceMode::Impulse: b.rigid->applyCentralImpulse(ToBt(f)); break;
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
