// The harvest workload written straight on Bullet, in its best configuration for a field of
// static triggers: plants asleep and never re-submitted (setForceUpdateAllAabbs(false)),
// collision groups instead of callbacks, one shared sphere shape per kind, and the closed-form
// sphere-box test for drops on the ground.

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "physics_bench.h"

namespace hi::bench {
namespace {

// Builds a Bullet world once, then runs the same cycle each frame: pose the kinematic car, blades
// and collector, step, read the contact manifolds, and only then apply cuts and collections. The
// groups are bits for the broadphase filter, while the kinds and second user indices stored on the
// bodies lead from a contact back to a slot in the plant or drop vector. The world holds raw
// pointers to objects owned by the function, so each one is taken out of the world before it is
// destroyed.
enum Group : int { kPlant = 1, kBlade = 2, kGround = 4, kDrop = 8, kCollector = 16, kCar = 32 };
// The order matters: the contact scan sorts each pair by kind, so plant must stay below blade and
// drop below collector for its two tests to match.
enum Kind : int { kPlantObj = 1, kBladeObj, kGroundObj, kDropObj, kCollectorObj, kCarObj };

struct Drop {
    std::unique_ptr<btRigidBody> body;
    int born = 0;
    bool taken = false;
};

}  // namespace

HarvestResult RunBullet(const HarvestSetup& setup) {
    using Clock = std::chrono::steady_clock;
    HarvestResult result;
    auto t0 = Clock::now();

    btDefaultCollisionConfiguration config;
    // Drops against the ground: the closed-form sphere-box test our layer registers too,
    // instead of the default configuration's general convex solver (made before the
    // dispatcher, which uses them, and so outliving it).
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox, boxSphere;
    // Bullet looks up the algorithm by the ordered pair of shape types, so box-sphere needs its
    // own entry, with the roles swapped.
    boxSphere.m_swapped = true;
    btCollisionDispatcher dispatcher(&config);
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -HarvestSetup::kGravity, 0));
    world.setForceUpdateAllAabbs(false);

    btSphereShape plantShape(HarvestSetup::kPlantRadius);
    std::vector<std::unique_ptr<btCollisionObject>> plants(static_cast<std::size_t>(setup.plants));
    for (int i = 0; i < setup.plants; ++i) {
        auto& p = plants[static_cast<std::size_t>(i)];
        p = std::make_unique<btCollisionObject>();
        p->setCollisionShape(&plantShape);
        p->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // The origin must be set before the object is added: adding computes its bounding box, and
        // a sleeping object's box is not refreshed by later steps.
        p->getWorldTransform().setOrigin(
            btVector3(setup.PlantX(i), HarvestSetup::kPlantRadius, setup.PlantZ(i)));
        p->setUserIndex(kPlantObj);
        p->setUserIndex2(i);
        p->setActivationState(ISLAND_SLEEPING);
        // A pair passes the filter only if each side's mask contains the other's group, so the
        // blades name kPlant in turn.
        world.addCollisionObject(p.get(), kPlant, kBlade);
    }

    // Bullet boxes take half extents. With 100000 plants, side is 317, so x runs from -26 to 343:
    // the half width is 184.5 and the centre lies at 158.5.
    btVector3 half((setup.GroundMaxX() - setup.GroundMinX()) / 2, 0.5f,
                   (setup.GroundMaxZ() - setup.GroundMinZ()) / 2);
    btBoxShape groundShape(half);
    btCollisionObject ground;
    ground.setCollisionShape(&groundShape);
    ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    ground.getWorldTransform().setOrigin(
        btVector3(setup.GroundMinX() + half.x(), -0.5f, setup.GroundMinZ() + half.z()));
    ground.setUserIndex(kGroundObj);
    ground.setActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(&ground, kGround, kDrop);

    auto kinematic = [&](btCollisionShape* shape, int kind, int group, int mask) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o->setUserIndex(kind);
        // Only active objects get their bounding boxes refreshed each step; if these fell asleep,
        // the poses written every frame would not reach the broadphase.
        o->forceActivationState(DISABLE_DEACTIVATION);
        world.addCollisionObject(o.get(), group, mask);
        return o;
    };
    btBoxShape carShape(btVector3(1, 0.5f, 1));
    btSphereShape bladeShape(HarvestSetup::kBladeRadius);
    btSphereShape collectorShape(HarvestSetup::kCollectorRadius);
    // With mask 0 the car pairs with nothing; it only adds the cost of one more moving object.
    auto car = kinematic(&carShape, kCarObj, kCar, 0);
    std::unique_ptr<btCollisionObject> blades[3] = {kinematic(&bladeShape, kBladeObj, kBlade, kPlant),
                                                    kinematic(&bladeShape, kBladeObj, kBlade, kPlant),
                                                    kinematic(&bladeShape, kBladeObj, kBlade, kPlant)};
    auto collector = kinematic(&collectorShape, kCollectorObj, kCollector, kDrop);

    btSphereShape dropShape(HarvestSetup::kDropRadius);
    btVector3 dropInertia(0, 0, 0);
    dropShape.calculateLocalInertia(HarvestSetup::kDropMass, dropInertia);
    std::vector<Drop> drops;  // index = userIndex2 of the body
    std::vector<char> cut(static_cast<std::size_t>(setup.plants), 0);
    std::vector<int> toCut, toTake;
    result.setupSeconds = std::chrono::duration<double>(Clock::now() - t0).count();

    result.frameSeconds.reserve(static_cast<std::size_t>(setup.frames));
    for (int frame = 0; frame < setup.frames; ++frame) {
        auto f0 = Clock::now();
        HarvestSetup::Point c = setup.CarAt(frame);
        car->getWorldTransform().setOrigin(btVector3(c.x, 0.5f, c.z));
        collector->getWorldTransform().setOrigin(btVector3(c.x, 0.5f, c.z));
        for (int k = 0; k < 3; ++k) {
            HarvestSetup::Point b = setup.BladeOffset(k, frame);
            blades[k]->getWorldTransform().setOrigin(btVector3(c.x + b.x, 0.5f, c.z + b.z));
        }
        // Zero substeps makes Bullet advance by exactly the given time in a single step, with no
        // remainder carried between frames.
        world.stepSimulation(HarvestSetup::kStep, 0, HarvestSetup::kStep);

        toCut.clear();
        toTake.clear();
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
            bool touching = false;
            // A manifold can be empty or hold points whose shapes are still slightly apart, so
            // only a negative distance counts. A blade at height 0.5 touches a plant at 0.25 when
            // their centres are under 0.75 apart, about 0.71 horizontally.
            for (int p = 0; p < man->getNumContacts() && !touching; ++p)
                touching = man->getContactPoint(p).getDistance() < 0;
            if (!touching) continue;
            const btCollisionObject* a = man->getBody0();
            const btCollisionObject* b = man->getBody1();
            if (a->getUserIndex() > b->getUserIndex()) std::swap(a, b);
            if (a->getUserIndex() == kPlantObj && b->getUserIndex() == kBladeObj) {
                // Removal waits until the scan ends, because taking an object out of the world
                // releases its manifolds and reorders the list being walked.
                toCut.push_back(a->getUserIndex2());
            } else if (a->getUserIndex() == kDropObj && b->getUserIndex() == kCollectorObj) {
                Drop& d = drops[static_cast<std::size_t>(a->getUserIndex2())];
                // Manifolds last as long as the overlap, so a drop already inside the collector is
                // tested again each frame: one born at frame 250 is taken at 350 at the earliest.
                if (!d.taken && frame - d.born >= HarvestSetup::kCollectAge)
                    toTake.push_back(a->getUserIndex2());
            }
        }
        for (int i : toCut) {
            // Two blades touching one plant in the same step list it twice; the second pass would
            // otherwise use a pointer already reset.
            if (cut[static_cast<std::size_t>(i)]) continue;
            cut[static_cast<std::size_t>(i)] = 1;
            ++result.cuts;
            world.removeCollisionObject(plants[static_cast<std::size_t>(i)].get());
            plants[static_cast<std::size_t>(i)].reset();
            btRigidBody::btRigidBodyConstructionInfo info(HarvestSetup::kDropMass, nullptr, &dropShape,
                                                          dropInertia);
            info.m_linearDamping = HarvestSetup::kDropDamping;
            info.m_angularDamping = HarvestSetup::kDropAngularDamping;
            info.m_startWorldTransform.setOrigin(btVector3(setup.PlantX(i), 0.5f, setup.PlantZ(i)));
            Drop d;
            d.body = std::make_unique<btRigidBody>(info);
            d.body->setLinearVelocity(btVector3(0, HarvestSetup::kDropJump, 0));
            d.body->setUserIndex(kDropObj);
            // The size before the push is the slot this drop will get. Growing the vector moves
            // the owning pointer, not the body, so the world's pointer stays valid.
            d.body->setUserIndex2(static_cast<int>(drops.size()));
            d.born = frame;
            world.addRigidBody(d.body.get(), kDrop, kGround | kCollector);
            drops.push_back(std::move(d));
        }
        for (int i : toTake) {
            Drop& d = drops[static_cast<std::size_t>(i)];
            if (d.taken) continue;
            d.taken = true;
            ++result.collected;
            world.removeRigidBody(d.body.get());
            // The emptied slot stays in the vector, so the indices stored on later drops remain
            // correct.
            d.body.reset();
        }
        result.frameSeconds.push_back(std::chrono::duration<double>(Clock::now() - f0).count());
    }

    // The bodies are declared after the world and so are destroyed before it; any left registered
    // would be dangling when the world's destructor visits them.
    for (auto& d : drops)
        if (d.body) world.removeRigidBody(d.body.get());
    for (auto& p : plants)
        if (p) world.removeCollisionObject(p.get());
    world.removeCollisionObject(&ground);
    world.removeCollisionObject(car.get());
    world.removeCollisionObject(collector.get());
    for (auto& b : blades) world.removeCollisionObject(b.get());
    return result;
}

}  // namespace hi::bench
