#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/scene/GameObject.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>

namespace hi {

namespace {

using Clock = std::chrono::steady_clock;

// Seconds between successive calls of Next, for the step's table of phase times.
class Lap {
public:
    // The first call measures from the Lap's construction, because last_ is initialised there.
    // Each call restarts the interval, so consecutive phases are timed without gaps.
    double Next() {
        Clock::time_point now = Clock::now();
        double s = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return s;
    }

private:
    Clock::time_point last_ = Clock::now();
};

}  // namespace

// Bullet asks this about every pair its broadphase finds; the world decides.
struct PhysicsWorld::Impl::LayerFilter final : btOverlapFilterCallback {
    explicit LayerFilter(Impl& w) : world(w) {}
    // The pair is judged before anyone is woken, so a rejected pair leaves resting bodies asleep.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!world.Accepts(p0, p1)) return false;
        // A new pair is found before this step's contacts: a resting body joins it kinematic.
        world.WakeResting(static_cast<const btCollisionObject*>(p0->m_clientObject));
        world.WakeResting(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return true;
    }
    Impl& world;
};

// Bullet keeps raw pointers to the parts it is given, so the order matters: the configuration
// comes before the dispatcher, and both, with the broadphase and solver, before the world that
// uses them.
PhysicsWorld::Impl::Impl(Engine& e) : engine(e) {
    // Bullet fills its contact pools in advance, 4096 of each by default (4 MB touched at start).
    // Contacts come from bodies alone (static triggers never reach Bullet): a thousand is room
    // for every drop of a busy field, and beyond the pool Bullet allocates more as it needs.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 1024;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    config = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    // Drops are spheres and the islands are boxes: a sphere against a box has a closed-form
    // closest point, which Bullet's default configuration leaves to its general convex solver.
    sphereBox = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
    boxSphere = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
    // The same algorithm serves both orders; the swapped flag tells it that the box comes first
    // and the sphere second.
    boxSphere->m_swapped = true;
    dispatcher->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, sphereBox.get());
    dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, boxSphere.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      config.get());
    // Bullet now refreshes the bounds of active objects only, so a still object costs nothing
    // here. Code that moves an inactive object has to update its bounds itself.
    world->setForceUpdateAllAabbs(false);
    filter = std::make_unique<LayerFilter>(*this);
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    world->setGravity(ToBt(gravity));
}

// Objects leave the Bullet world before their rows are cleared, because that world holds raw
// pointers to them. Components may outlive this world, so their slot_ goes back to -1 and later
// calls on them see that they are not in it. A transform's watcher is cleared only if it is still
// this world.
PhysicsWorld::Impl::~Impl() {
    colliders.ForEach([&](ColliderRec& c) {
        if (c.bt && c.bt->object) world->removeCollisionObject(c.bt->object.get());
        if (c.owner && c.owner->transform()->watcher() == this) c.owner->transform()->SetWatcher(nullptr);
        if (c.owner) c.owner->slot_ = -1;
    });
    for (auto& b : bodies) {
        if (b.rigid) world->removeRigidBody(b.rigid.get());
        if (b.owner) b.owner->slot_ = -1;
    }
    colliders.clear();
    bodies.clear();
}

// Reads the filter data of a Bullet object from our tables. userIndex2 says whether userIndex is a
// body row or a collider row. A body answers with the combined layers of its solid colliders, a
// lone collider with one bit: layer 3 gives 1 << 3 = 8. dynamicSolid stays false for colliders and
// for kinematic bodies.
PhysicsWorld::Impl::Side PhysicsWorld::Impl::SideOf(const btCollisionObject* o) const {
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
        s.layers = 1u << c.layer;
        s.meets = matrix.Row(c.layer);
    }
    return s;
}

bool PhysicsWorld::Impl::Accepts(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    // Proxies carry their layers as group and the layers they meet as mask: most pairs
    // (the car against everything) end here.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    Side a = SideOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    Side b = SideOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    // A body of -1 means a static object. The check for >= 0 keeps two statics from passing as
    // parts of one body; the next line rejects them for being static.
    if (a.body >= 0 && a.body == b.body) return false;
    if (a.body < 0 && b.body < 0) return false;
    if ((a.layers & b.meets) == 0) return false;
    // Only solids are in Bullet (triggers meet through our own tests): a pair is worth
    // keeping where a dynamic body can feel it.
    return a.dynamicSolid || b.dynamicSolid;
}

// Brings Bullet in line with a changed layer matrix. The bodies' meets masks are recomputed first
// because SideOf reads them below.
void PhysicsWorld::Impl::RefilterAll() {
    matrixDirty = false;
    for (auto& b : bodies) b.meets = matrix.RowsOf(b.layers);
    btCollisionObjectArray& objs = world->getCollisionObjectArray();
    for (int i = 0; i < objs.size(); ++i) {
        Side side = SideOf(objs[i]);
        // Group and mask are written before the refresh, which recreates the proxy with the values
        // found on the old handle and drops its pairs, so they are filtered again under the new
        // layers.
        objs[i]->getBroadphaseHandle()->m_collisionFilterGroup = static_cast<int>(side.layers);
        objs[i]->getBroadphaseHandle()->m_collisionFilterMask = static_cast<int>(side.meets);
        world->refreshBroadphaseProxy(objs[i]);
    }
}

void PhysicsWorld::Impl::Step(float dt) {
    ++stepCount;
    // Reading the clock six times a step costs a few percent of a light step: the phases are
    // timed on one step in kTimedEvery unless every step was asked for.
    if (!timeEveryStep && stepCount % kTimedEvery != 0) {
        PlaceColliders();
        SyncBodies(dt);
        SettleKinematics();
        QueryGrid();
        Simulate(dt);
        QueryBodyTriggers();
        Dispatch();
        return;
    }
    Lap lap;
    PlaceColliders();
    SyncBodies(dt);
    SettleKinematics();
    stats.syncSeconds = lap.Next();
    QueryGrid();
    stats.querySeconds = lap.Next();
    Simulate(dt);
    stats.stepSeconds = lap.Next();
    QueryBodyTriggers();
    stats.querySeconds += lap.Next();
    Dispatch();
    stats.callbackSeconds = lap.Next();
    stats.timedStep = stepCount;
}

void PhysicsWorld::Impl::PlaceColliders() {
    if (matrixDirty) RefilterAll();
    // A queued row may have been freed or already placed since, so owner and placement are checked
    // again. The size is reread on each pass, which also covers entries appended while the loop
    // runs.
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
}

// Rebuilds flagged bodies, syncs them, then rebuilds again, because moving colliders between
// bodies can flag bodies that the first pass had already handled.
void PhysicsWorld::Impl::SyncBodies(float dt) {
    for (std::size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i].owner && bodies[i].rebuild) RebuildBody(static_cast<int>(i));
    for (std::size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i].owner) SyncBody(static_cast<int>(i), dt);
    // Recorded after the loop, so all bodies are compared against the same earlier count.
    layersSeen = engine.layerChanges();
    if (!deferred.empty()) {
        // Deferred colliders go back through pending and are placed at once, so they take part in
        // this step rather than the next.
        for (int s : deferred)
            if (Rec(s).owner) Repend(s);
        deferred.clear();
        for (int s : pending)
            if (Rec(s).owner && Rec(s).place == Placement::Pending) Place(s);
        pending.clear();
    }
    for (std::size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i].owner && bodies[i].rebuild) RebuildBody(static_cast<int>(i));
}

void PhysicsWorld::Impl::Simulate(float dt) {
    // Zero substeps makes Bullet advance once by exactly dt, without accumulating or interpolating
    // time.
    world->stepSimulation(dt, 0, dt);
    for (std::size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i].owner) WriteBack(static_cast<int>(i));
    CollectContacts();
}

// ==================================================================== PhysicsWorld

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    if (auto* w = engine.GetModule<PhysicsWorld>()) return *w;
    return engine.AddModule(std::make_unique<PhysicsWorld>(engine));
}

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

// Bullet's own setGravity passes the new value only to active bodies. The loop also reaches
// sleeping ones and wakes those that are not kinematic, so a body at rest responds to the change.
void PhysicsWorld::SetGravity(Vec3 g) {
    impl_->gravity = g;
    impl_->world->setGravity(ToBt(g));
    for (auto& b : impl_->bodies)
        if (b.owner && b.rigid && b.owner->useGravity()) {
            b.rigid->setGravity(ToBt(g));
            if (!b.kinematic) b.rigid->activate(true);
        }
}

// The matrix stores which layers meet, hence the negation. Bullet is not touched until the next
// step, so a run of calls, such as 32 for one layer in PhysicsSettings, costs a single
// RefilterAll.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    impl_->matrix.Set(a, b, !ignore);
    impl_->matrixDirty = true;
}

void PhysicsWorld::TimeEveryStep(bool on) {
    impl_->timeEveryStep = on;
}

void PhysicsWorld::SetTriggerRowMaker(int layer, RowMaker make) {
    impl_->rowMakers[static_cast<std::size_t>(layer & 31)] = std::move(make);
}

std::uint32_t PhysicsWorld::AddTriggerRow(int layer, Vec3 centre, float radius, std::uint32_t key) {
    Impl& w = *impl_;
    std::uint32_t id;
    if (!w.freeRows.empty()) {
        id = w.freeRows.back();
        w.freeRows.pop_back();
    } else {
        id = static_cast<std::uint32_t>(w.rows.size());
        w.rows.emplace_back();
        w.rowSeen.push_back(0);
    }
    Impl::TriggerRow& row = w.rows[id];
    row = {centre, radius, key, ++w.nextUid, static_cast<std::uint8_t>(layer & 31), true};
    w.rowGrids[row.layer].Insert(static_cast<int>(id), BoundsOf(Impl::RowShape(row)));
    ++w.liveRows;
    return id;
}

bool PhysicsWorld::RemoveTriggerRow(std::uint32_t row) {
    Impl& w = *impl_;
    if (row >= w.rows.size() || !w.rows[row].live) return false;
    w.FreeRow(row);
    return true;
}

void PhysicsWorld::ReserveTriggerRows(std::size_t n) {
    impl_->rows.reserve(n);
    impl_->rowSeen.reserve(n);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // A layer outside 0..31 is reported as not ignored.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !impl_->matrix.Meets(a, b);
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
    Stats s = impl_->stats;
    s.bodies =
        static_cast<std::size_t>(std::count_if(impl_->bodies.begin(), impl_->bodies.end(),
                                               [](const Impl::BodyRec& b) { return b.owner != nullptr; }));
    s.colliders = impl_->colliders.size() - impl_->freeColliders.size();
    s.staticTriggers = impl_->staticTriggers;
    s.triggerRows = impl_->liveRows;
    s.resting =
        static_cast<std::size_t>(std::count_if(impl_->bodies.begin(), impl_->bodies.end(),
                                               [](const Impl::BodyRec& b) { return b.owner && b.resting; }));
    s.pairs = impl_->pairs.size();
    return s;
}

void PhysicsWorld::OnPhysicsStep(float dt) {
    impl_->Step(dt);
}

void PhysicsWorld::OnObjectRemoved(GameObject& go) {
    // Normally gone already through OnDisable; this covers components that never saw it.
    for (const auto& comp : go.components()) {
        ComponentKind kind = comp->Type().kind;
        if (kind == ComponentKind::Collider) {
            // The slot test skips components already taken out, so removal does not happen twice.
            if (auto* c = static_cast<Collider*>(comp.get()); c->slot_ >= 0) RemoveCollider(*c);
        } else if (kind == ComponentKind::Rigidbody) {
            if (auto* rb = static_cast<Rigidbody*>(comp.get()); rb->slot_ >= 0) RemoveBody(*rb);
        }
    }
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.slot_ < 0) impl_->AllocCollider(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (c.slot_ >= 0) impl_->FreeCollider(c.slot_);
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    // A pending collider has nothing to detach, and the next step will place it anyway.
    if (c.slot_ < 0 || impl_->Rec(c.slot_).place == Placement::Pending) return;
    impl_->Detach(c.slot_);
    impl_->Place(c.slot_);  // same row and uid: pairs it is in carry on
}

}  // namespace hi
