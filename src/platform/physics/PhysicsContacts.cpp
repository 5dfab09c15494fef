// PhysicsWorld's contacts: static triggers found through the grid, Bullet's manifolds read
// after the step, and the callbacks delivered to both sides.

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/scene/GameObject.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace hi {

int PhysicsWorld::Impl::ColliderOfObject(const btCollisionObject* o, int childIndex) const {
    if (o->getUserIndex2() == kColliderObject) return o->getUserIndex();
    const BodyRec& b = bodies[static_cast<std::size_t>(o->getUserIndex())];
    if (b.children.empty()) return -1;
    if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= b.children.size()) childIndex = 0;
    return b.children[static_cast<std::size_t>(childIndex)];
}

void PhysicsWorld::Impl::QueryGrid() {
    std::uint32_t filled = 0, rowLayers = 0;
    for (int layer = 0; layer < 32; ++layer) {
        if (!grids[static_cast<std::size_t>(layer)].empty()) filled |= 1u << layer;
        if (!rowGrids[static_cast<std::size_t>(layer)].empty()) rowLayers |= 1u << layer;
    }
    if (filled == 0 && rowLayers == 0) return;
    rowHits.clear();
    for (std::size_t bi = 0; bi < bodies.size(); ++bi) {
        if (!bodies[bi].owner) continue;
        for (int c : bodies[bi].colliders) {
            const ColliderRec& r = Rec(c);
            const std::uint32_t meets = matrix.Row(r.layer);
            std::uint32_t layers = meets & filled;
            if (layers == 0 && (meets & rowLayers) == 0) continue;
            Aabb box = BoundsOf(r.world);
            for (; layers; layers &= layers - 1) {
                ++queryStamp;
                grids[static_cast<std::size_t>(std::countr_zero(layers))].Query(
                    box, seen, queryStamp, [&](int s) {
                        if (ShapesOverlap(Rec(c).world, Rec(s).world))
                            pairs.Touch(c, Rec(c).uid, s, Rec(s).uid, true, stepCount);
                    });
            }
            if (meets & rowLayers) QueryRows(c, meets & rowLayers, box);
        }
    }
    if (!rowHits.empty()) MakeMetRows();
}

ShapeInstance PhysicsWorld::Impl::RowShape(const TriggerRow& row) {
    ShapeInstance s;
    s.kind = ColliderShape::Sphere;
    s.position = row.centre;
    s.radius = row.radius;
    return s;
}

void PhysicsWorld::Impl::QueryRows(int c, std::uint32_t layers, const Aabb& box) {
    const ColliderRec& r = Rec(c);
    for (; layers; layers &= layers - 1) {
        ++queryStamp;
        rowGrids[static_cast<std::size_t>(std::countr_zero(layers))].Query(
            box, rowSeen, queryStamp, [&](int id) {
                if (ShapesOverlap(r.world, RowShape(rows[static_cast<std::size_t>(id)])))
                    rowHits.push_back({c, r.uid, static_cast<std::uint32_t>(id)});
            });
    }
}

void PhysicsWorld::Impl::FreeRow(std::uint32_t id) {
    TriggerRow& row = rows[id];
    rowGrids[row.layer].Remove(static_cast<int>(id), BoundsOf(RowShape(row)));
    row.live = false;
    --liveRows;
    (makingRows ? rowsFreedLater : freeRows).push_back(id);
}

void PhysicsWorld::Impl::MakeMetRows() {
    // In the order the rows were met, as static triggers standing there would have been.
    makingRows = true;
    rowsMade.clear();
    for (const RowHit& hit : rowHits) {
        if (!Alive(hit.collider, hit.uid)) continue;  // an earlier maker ended it
        GameObject* made = nullptr;
        auto done =
            std::find_if(rowsMade.begin(), rowsMade.end(), [&](const auto& m) { return m.first == hit.row; });
        if (done != rowsMade.end()) {
            made = done->second;
        } else {
            if (!rows[hit.row].live) continue;  // removed by an earlier maker
            const TriggerRow row = rows[hit.row];
            FreeRow(hit.row);
            if (rowMakers[row.layer]) made = rowMakers[row.layer](row.key);
            rowsMade.emplace_back(hit.row, made);
            if (made)
                for (const auto& comp : made->components())
                    if (comp->Type().kind == ComponentKind::Collider) {
                        // Its first collider stands where the row stood, with the row's uid.
                        const int s = static_cast<Collider*>(comp.get())->slot_;
                        if (s >= 0 && Rec(s).place == Placement::Grid) Rec(s).uid = row.uid;
                        break;
                    }
        }
        if (!made) continue;
        for (const auto& comp : made->components()) {
            if (comp->Type().kind != ComponentKind::Collider) continue;
            const int s = static_cast<Collider*>(comp.get())->slot_;
            if (s < 0 || Rec(s).place != Placement::Grid) continue;
            if (Rec(s).dirty) ResyncStatic(s);  // placed before the maker moved it
            const ColliderRec& by = Rec(hit.collider);
            const ColliderRec& m = Rec(s);
            if (m.place != Placement::Grid || !matrix.Meets(by.layer, m.layer) ||
                !ShapesOverlap(by.world, m.world))
                continue;
            pairs.Touch(hit.collider, by.uid, s, m.uid, true, stepCount);
        }
    }
    makingRows = false;
    freeRows.insert(freeRows.end(), rowsFreedLater.begin(), rowsFreedLater.end());
    rowsFreedLater.clear();
}

void PhysicsWorld::Impl::QueryBodyTriggers() {
    // Bullet's objects whose bounds reach a trigger: bodies (met by their solid colliders)
    // and static solids.
    struct Near final : btBroadphaseAabbCallback {
        std::vector<const btCollisionObject*>* found = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            found->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    };
    Near near;
    near.found = &nearby;
    // Up to this many bodies, walking their table finds the ones a trigger may meet faster
    // than Bullet's tree does; static solids are in Bullet alone, asked for only where the
    // trigger meets a layer that has some. Either way the exact test decides.
    constexpr std::size_t kBodiesWalked = 128;
    const bool walk = bodies.size() <= kBodiesWalked;
    std::uint32_t solidLayers = 0;
    for (int layer = 0; layer < 32; ++layer)
        if (staticSolidsOn[static_cast<std::size_t>(layer)] > 0) solidLayers |= 1u << layer;
    for (std::size_t i = 0; i < bodyTriggers.size(); ++i) {
        int t = bodyTriggers[i];
        const ColliderRec& r = Rec(t);
        const std::uint32_t meets = matrix.Row(r.layer);
        if (meets == 0) continue;
        candidates.clear();
        if (!walk || (meets & solidLayers) != 0) {
            Aabb box = BoundsOf(r.world);
            nearby.clear();
            broadphase->aabbTest(ToBt(box.min), ToBt(box.max), near);
            for (const btCollisionObject* o : nearby) {
                if (o->getUserIndex2() == kColliderObject)
                    candidates.push_back(o->getUserIndex());  // a static solid
                else if (!walk && o->getUserIndex() != r.body)
                    for (int c : Body(o->getUserIndex()).children) candidates.push_back(c);
            }
        }
        if (walk)
            for (std::size_t b = 0; b < bodies.size(); ++b)
                if (bodies[b].owner && static_cast<int>(b) != r.body && (bodies[b].layers & meets) != 0)
                    for (int c : bodies[b].children) candidates.push_back(c);
        // Triggers of two bodies meet too; there are a handful of them.
        for (std::size_t j = i + 1; j < bodyTriggers.size(); ++j)
            if (Rec(bodyTriggers[j]).body != r.body) candidates.push_back(bodyTriggers[j]);
        fresh.clear();
        for (int c : candidates) {
            const ColliderRec& o = Rec(c);
            if (!matrix.Meets(r.layer, o.layer) || !ShapesOverlap(r.world, o.world)) continue;
            if (!pairs.TouchKnown(r.uid, o.uid, stepCount))
                fresh.push_back(c);  // met before: keeps its place
        }
        // New meetings of one step in the order the colliders came into the world, whatever
        // the shape of Bullet's tree.
        std::sort(fresh.begin(), fresh.end(), [&](int x, int y) { return Rec(x).uid < Rec(y).uid; });
        for (int c : fresh) pairs.Touch(t, r.uid, c, Rec(c).uid, true, stepCount);
    }
}

void PhysicsWorld::Impl::CollectContacts() {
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
        // manifold: resting contacts that hover about zero do not flicker. A pair met before
        // keeps the contact of its first meeting.
        if (pairs.TouchKnown(Rec(a).uid, Rec(b).uid, stepCount) || pt.getDistance() > 0) continue;
        ContactPoint cp;
        cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        cp.normal = FromBt(pt.m_normalWorldOnB);
        cp.separation = pt.getDistance();
        pairs.Touch(a, Rec(a).uid, b, Rec(b).uid, false, stepCount, &cp, points);
    }
}

// For a dynamic body this is the velocity saved before the step, since the solver has already
// changed the current one and the impact speed would be lost. A kinematic body gives the velocity
// Bullet holds for it, and a collider without a body counts as still.
Vec3 PhysicsWorld::Impl::VelocityOf(int colliderSlot) {
    int b = Rec(colliderSlot).body;
    if (b < 0) return {};
    BodyRec& body = Body(b);
    return body.kinematic ? FromBt(body.rigid->getLinearVelocity()) : body.velocityBefore;
}

void PhysicsWorld::Impl::Deliver(const ContactPairs::Pair& p, Hook hook) {
    auto bothAlive = [&] { return Alive(p.a, p.uidA) && Alive(p.b, p.uidB); };
    for (bool aSide : {true, false}) {
        if (!bothAlive()) return;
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
        const GameObject* go = Rec(self).owner->gameObject();
        // 0 is the Transform, which has no contact hooks; a call may end either side, so each
        // is followed by a check.
        for (std::size_t i = 1; i < go->components().size(); ++i) {
            Component* comp = go->components()[i].get();
            // Most components (colliders, bodies, a drop's data) have no contact hook to call.
            if (!comp->hasContactHooks()) continue;
            Collider& o = *Rec(other).owner;
            switch (hook) {
                case Hook::Enter:
                    comp->OnTriggerEnter(o);
                    break;
                case Hook::Stay:
                    comp->OnTriggerStay(o);
                    break;
                case Hook::Exit:
                    comp->OnTriggerExit(o);
                    break;
                case Hook::Collision:
                    comp->OnCollisionEnter(col);
                    break;
            }
            if (!bothAlive()) return;
        }
    }
}

// Passes the stepCount that this step's Touch calls used, so the grid, trigger and manifold passes
// must have run first for their pairs to be up to date.
void PhysicsWorld::Impl::Dispatch() {
    pairs.Dispatch(
        stepCount, [this](int slot, std::uint32_t uid) { return Alive(slot, uid); },
        [this](const ContactPairs::Pair& p, Hook hook) { Deliver(p, hook); });
}

}  // namespace hi
