// PhysicsWorld's collider rows: where each collider lives (grid, Bullet object or body shape)
// and how it follows its transform, its layer and its owner.

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/scene/GameObject.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace hi {

namespace {
// The collider among an object's components, told by its type record, not a dynamic_cast.
Collider* AsCollider(Component* comp) {
    return comp->Type().kind == ComponentKind::Collider ? static_cast<Collider*>(comp) : nullptr;
}
}  // namespace

// Rows are addressed by slot, and freed slots are reused last in, first out. A reused slot takes a
// new uid, so a contact pair remembered by slot and uid can tell the old collider from the one
// that now has its row.
int PhysicsWorld::Impl::AllocCollider(Collider& c) {
    int slot;
    if (!freeColliders.empty()) {
        slot = freeColliders.back();
        freeColliders.pop_back();
    } else {
        slot = static_cast<int>(colliders.size());
        colliders.emplace_back();
        // Grown in step with the collider table, since grid queries are handed it to mark the
        // slots they have met.
        seen.push_back(0);
    }
    ColliderRec& r = Rec(slot);
    r = ColliderRec{};
    r.owner = &c;
    r.transform = c.transform();
    // Trigger rows draw from the same counter, so sorting by uid gives one order of arrival across
    // both.
    r.uid = ++nextUid;
    c.slot_ = slot;
    // Placed at once so that a scene's static colliders cost nothing in its first step; a
    // body enabled later on this object or above claims it back.
    Place(slot);
    return slot;
}

// Detach comes first because it still needs the owner, layer and shape that the reset wipes. The
// slot may linger in the pending or dirty lists; the null owner makes PlaceColliders pass over it.
void PhysicsWorld::Impl::FreeCollider(int slot) {
    Detach(slot);
    ColliderRec& r = Rec(slot);
    r.owner->slot_ = -1;
    r = ColliderRec{};
    freeColliders.push_back(slot);
}

std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::MakeShape(const ShapeInstance& si) {
    switch (si.kind) {
        case ColliderShape::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(si.halfExtents));
            float smallest = std::min({si.halfExtents.x, si.halfExtents.y, si.halfExtents.z});
            // The margin is a fifth of the thinnest half extent, held between 0.0001 and 0.04: a
            // half extent of 0.05 gives 0.01, while 1 would give 0.2 and is cut to 0.04.
            box->setMargin(std::min(0.04f, std::max(smallest * 0.2f, 1e-4f)));
            return box;
        }
        case ColliderShape::Capsule:
            // Bullet wants the distance between the cap centres, hence twice halfLength. With no
            // length left the capsule is a plain sphere.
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

// Climbs from the collider's own object towards the root and takes the nearest body that has a
// slot. A Rigidbody without one is passed over, so a body further up can still claim the collider.
int PhysicsWorld::Impl::FindBody(const Collider& c) {
    for (Transform* t = c.transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject()->components())
            if (comp->Type().kind == ComponentKind::Rigidbody)
                if (auto* rb = static_cast<Rigidbody*>(comp.get()); rb->slot_ >= 0) return rb->slot_;
    return -1;
}

bool PhysicsWorld::Impl::HasOtherStatic(const GameObject& go, const Collider* except) const {
    for (const auto& comp : go.components())
        if (auto* c = AsCollider(comp.get()); c && c != except && c->slot_ >= 0 &&
                                              IsStatic(colliders[static_cast<std::size_t>(c->slot_)].place))
            return true;
    return false;
}

// Undoes what Place did and leaves the row Pending, but queues nothing: the caller must free it,
// place it or use Repend. The layer and world shape must still be those it was placed with, as
// they locate the grid entry and the counters.
void PhysicsWorld::Impl::Detach(int slot) {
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
            --staticSolidsOn[r.layer];
            break;
        case Placement::Compound:
        case Placement::BodyTrigger: {
            if (r.bt->object) world->removeCollisionObject(r.bt->object.get());
            if (r.place == Placement::BodyTrigger) std::erase(bodyTriggers, slot);
            BodyRec& b = Body(r.body);
            std::erase(b.colliders, slot);
            if (r.place == Placement::Compound) {
                // Out of the compound at once: its shape may be rebuilt before the body is.
                auto it = std::find(b.children.begin(), b.children.end(), slot);
                // The children list must match the compound's child indices, because contacts are
                // traced back to colliders by index. Removing the first of {4, 7, 9} leaves {9, 7}
                // on both sides.
                if (it != b.children.end()) {
                    if (b.compound)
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
    // One watcher serves all colliders of an object, so it is dropped only when no other static
    // one remains. This has to run before place is reset.
    if (IsStatic(r.place)) {
        Transform* t = r.owner->transform();
        if (t->watcher() == this && !HasOtherStatic(*r.owner->gameObject(), r.owner)) t->SetWatcher(nullptr);
    }
    r.place = Placement::Pending;
    r.body = -1;
    r.bt.reset();
}

void PhysicsWorld::Impl::Repend(int slot) {
    Detach(slot);
    pending.push_back(slot);
}

void PhysicsWorld::Impl::MakeObject(ColliderRec& r, int slot, int flags) {
    r.bt->object = std::make_unique<btCollisionObject>();
    r.bt->object->setCollisionShape(r.bt->shape.get());
    r.bt->object->setCollisionFlags(flags);
    r.bt->object->setUserIndex(slot);
    r.bt->object->setUserIndex2(kColliderObject);
    r.bt->object->setWorldTransform(ToBt(r.world.position, r.world.rotation));
}

void PhysicsWorld::Impl::AddObject(ColliderRec& r) {
    // Group is the layer's own bit, so layer 3 gives 8; mask is the set of layers it meets.
    // Accepts tests both directions.
    world->addCollisionObject(r.bt->object.get(), static_cast<int>(1u << r.layer),
                              static_cast<int>(matrix.Row(r.layer)));
}

bool PhysicsWorld::Impl::StillBelow(const Collider& c, const BodyRec& b) const {
    const Transform* top = b.owner->transform();
    for (const Transform* t = c.transform(); t; t = t->parent())
        if (t == top) return true;
    return false;
}

// Expects a row that holds nothing, and rereads trigger flag, layer and shape from the component.
// Without a body, a trigger goes to the grid and a solid becomes a static Bullet object; under a
// body they become a body trigger or a compound child.
void PhysicsWorld::Impl::Place(int slot) {
    ColliderRec& r = Rec(slot);
    Collider& c = *r.owner;
    r.trigger = c.isTrigger();
    r.layer = c.gameObject()->layer() & 31;
    Vec3 scale;
    r.world = ShapeOf(c, &scale);
    r.body = FindBody(c);
    // Grid rows return before r.bt is made, so it stays null for them.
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
        // A sleeping object's bounds are not refreshed by the step, which is why ResyncStatic
        // updates them itself.
        r.bt->object->setActivationState(ISLAND_SLEEPING);
        AddObject(r);
        ++staticSolidsOn[r.layer];
        c.transform()->SetWatcher(this);
        return;
    }
    BodyRec& b = Body(r.body);
    b.colliders.push_back(slot);
    TakeLocalPose(r, b);
    if (r.trigger) {
        r.place = Placement::BodyTrigger;  // no shape: our own overlap test meets it
        bodyTriggers.push_back(slot);
    } else {
        r.bt->shape = MakeShape(r.world);
        r.place = Placement::Compound;
        b.rebuild = true;
    }
}

// Only rotation and position are undone, so the offset stays in world units. A collider at (12, 1,
// 0) on an unturned body at (10, 0, 0) gets (2, 1, 0); with the body turned 180 degrees about y it
// gets (-2, 1, 0).
void PhysicsWorld::Impl::TakeLocalPose(ColliderRec& r, BodyRec& b) {
    Transform* bt = b.owner->transform();
    Quat inv = bt->rotation().Inverse();
    r.bt->localPos = inv * (r.world.position - bt->position());
    r.bt->localRot = inv * r.world.rotation;
}

void PhysicsWorld::Impl::ResyncStatic(int slot) {
    ColliderRec& r = Rec(slot);
    // Cleared first, so a later move queues the slot again, and a list entry left after a direct
    // call is skipped.
    r.dirty = false;
    if (FindBody(*r.owner) >= 0) {  // reparented under a body: it owns the collider now
        Repend(slot);
        return;
    }
    Vec3 scale;
    ShapeInstance now = ShapeOf(*r.owner, &scale);
    if (r.place == Placement::Grid) {
        auto& grid = grids[static_cast<std::size_t>(r.layer)];
        // Must go out under its old bounds, before r.world is overwritten.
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

// Only marks and queues; the work waits for ResyncStatic. The dirty flag keeps several moves
// between steps down to one entry.
void PhysicsWorld::Impl::OnTransformChanged(Transform& t) {
    bool any = false;
    for (const auto& comp : t.gameObject()->components()) {
        auto* c = AsCollider(comp.get());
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

void PhysicsWorld::Impl::OnLayerChanged(GameObject& go) {
    for (const auto& comp : go.components()) {
        auto* c = AsCollider(comp.get());
        if (!c || c->slot_ < 0 || !IsStatic(Rec(c->slot_).place)) continue;
        // Detach still sees the old layer in the row, and Place then reads the new one. The uid is
        // kept.
        Detach(c->slot_);
        Place(c->slot_);
    }
}

}  // namespace hi
