#pragma once
// The world's tables, shared by the source files of PhysicsWorld: collider rows, bodies,
// contacts and the step. Internal to platform/physics: Bullet types are only named here (the
// source files include Bullet), so nothing of it reaches a header the game sees.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/ContactPairs.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeOverlap.h"
#include "platform/physics/StableRows.h"
#include "platform/physics/StaticGrid.h"
#include "platform/scene/Transform.h"

struct btCollisionAlgorithmCreateFunc;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btQuaternion;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btSphereShape;
class btTransform;
class btVector3;
struct btBroadphaseProxy;
struct btDbvtBroadphase;
struct btOverlapFilterCallback;

namespace hi {

// userIndex2 of every Bullet object we add: which table userIndex points into.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;

// Where a collider lives while it is in the world.
enum class Placement : std::uint8_t {
    Pending,      // waiting for the next step to find its body and be placed
    Grid,         // static trigger: our grid, never Bullet
    StaticSolid,  // static solid: a sleeping Bullet object
    Compound,     // solid of a body: a child of the body's shape
    BodyTrigger,  // trigger of a body: tested by us against what Bullet's broadphase holds
};

inline bool IsStatic(Placement p) {
    return p == Placement::Grid || p == Placement::StaticSolid;
}

struct PhysicsWorld::Impl final : TransformWatcher {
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
        // The owner's transform, fixed for its life: every step reads it for every body
        // collider, and each hop through the component is a cache miss. Its object is one hop
        // from there, read only when layers changed.
        Transform* transform = nullptr;
        std::uint32_t uid = 0;  // never reused: pairs name colliders by it
        Placement place = Placement::Pending;
        bool trigger = false;
        bool dirty = false;  // queued in `dirty`
        std::uint8_t layer = 0;
        int body = -1;
        ShapeInstance world;
        std::unique_ptr<BulletPart> bt;
    };
    struct BodyRec {
        Rigidbody* owner = nullptr;
        Transform* transform = nullptr;  // the owner's, fixed for its life
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btSphereShape> standIn;  // while the body has no solid collider
        std::unique_ptr<btRigidBody> rigid;
        std::vector<int> colliders;  // every collider it owns
        std::vector<int> children;   // collider per child of the body's shape
        std::uint32_t version = 0;
        bool rebuild = true;
        bool kinematic = false;
        bool direct = false;  // the body's shape is its one collider's, not the compound
        Vec3 framePos;        // Bullet's body frame in the object's (see FrameOf)
        Quat frameRot;
        bool plainFrame = true;  // the frame is the object's own: no product to undo it
        // Bullet's pose as the last write-back read it (a drop's rotation costs a square root
        // to read), good until the pose is set again.
        bool pulled = false;
        Vec3 pulledPos;
        Quat pulledRot;
        std::uint32_t layers = 0;  // layers of its solid colliders
        std::uint32_t meets = 0;   // layers any of them may meet
        Vec3 velocityBefore;       // linear velocity at the start of the step
        // A kinematic body left where it is: steps since its pose last changed (capped at 2),
        // and whether Bullet is told it is static meanwhile (see SettleKinematics).
        std::uint8_t stillSteps = 0;
        bool resting = false;
    };
    struct LayerFilter;
    explicit Impl(Engine& e);
    ~Impl();

    // ---------------------------------------------------------------- layer matrix, filter

    struct Side {
        int body = -1;
        bool dynamicSolid = false;
        std::uint32_t layers = 0, meets = 0;
    };
    Side SideOf(const btCollisionObject* o) const;

    // Which Bullet pairs exist at all: no body with itself, no static with static, the layer
    // matrix, and solids only where a dynamic body can feel them.
    bool Accepts(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const;

    void RefilterAll();

    // ---------------------------------------------------------------- collider rows
    // Row `slot` still holds the collider that had `uid` (it has not left the world).
    bool Alive(int slot, std::uint32_t uid) const {
        if (slot < 0 || static_cast<std::size_t>(slot) >= colliders.size()) return false;
        return colliders[static_cast<std::size_t>(slot)].uid == uid;  // freed rows have uid 0
    }
    ColliderRec& Rec(int slot) { return colliders[static_cast<std::size_t>(slot)]; }
    BodyRec& Body(int slot) { return bodies[static_cast<std::size_t>(slot)]; }

    int AllocCollider(Collider& c);

    void FreeCollider(int slot);

    static std::unique_ptr<btCollisionShape> MakeShape(const ShapeInstance& si);

    // The nearest body in the world on `c`'s object or above it, or -1.
    static int FindBody(const Collider& c);

    bool HasOtherStatic(const GameObject& go, const Collider* except) const;

    // Takes a collider out of wherever it is placed; its row and uid stay.
    void Detach(int slot);

    void Repend(int slot);

    void MakeObject(ColliderRec& r, int slot, int flags);

    void AddObject(ColliderRec& r);

    // True while `c` still hangs below the body it belongs to (a cheap reparenting check).
    bool StillBelow(const Collider& c, const BodyRec& b) const;

    // Finds the collider's body and puts it where it belongs.
    void Place(int slot);

    void TakeLocalPose(ColliderRec& r, BodyRec& b);

    // Moves a static collider to its transform's pose (it was told it moved).
    void ResyncStatic(int slot);

    void OnTransformChanged(Transform& t) override;

    void OnLayerChanged(GameObject& go) override;

    // ---------------------------------------------------------------- bodies
    // Bullet's frame of a body within its object: the collider's own for one-collider bodies.
    static btTransform FrameOf(const BodyRec& b);
    void RebuildBody(int slot);

    // Before the step: bodies and their colliders to where the transforms say.
    void SyncBody(int slot, float dt);

    void WriteBack(int slot);

    // Bullet works out the velocity of every kinematic body each step, from its last two
    // poses, even when they are the same (hundreds of drops lying still). A body whose pose
    // held through a whole step and that is in no broadphase pair is flagged static until it
    // moves or a pair forms: the velocity Bullet would compute again is the one it already
    // has, and without a pair nothing else reads the flag.
    void SettleKinematics();
    // Back to kinematic before anything can touch it; harmless on a body that is not resting.
    void WakeResting(const btCollisionObject* o);
    std::vector<std::uint32_t> pairedAt;  // per body row: last settle that found it in a pair
    // Engine::layerChanges() when the body colliders' layers were last compared; no layer
    // changed since, none need comparing.
    std::uint64_t layersSeen = ~std::uint64_t{0};
    std::uint32_t settleStamp = 0;

    // ---------------------------------------------------------------- contacts
    int ColliderOfObject(const btCollisionObject* o, int childIndex) const;

    // Static triggers around every collider of a body (the grid is never in Bullet).
    void QueryGrid();
    // Every trigger of a body against the solids around it and the other bodies' triggers.
    // Bullet never sees these triggers: it would keep a pair and a manifold for each drop
    // inside the collector's sphere, each step. Run after Bullet's step, whose broadphase
    // then holds every object's bounds at the poses the colliders were tested at.
    void QueryBodyTriggers();

    void CollectContacts();

    Vec3 VelocityOf(int colliderSlot);

    using Hook = ContactPairs::Hook;

    // Calls `hook` on the components of both sides' objects, each naming the other; stops as
    // soon as either side has left the world.
    void Deliver(const ContactPairs::Pair& p, Hook hook);

    void Dispatch();

    // ---------------------------------------------------------------- the step
    // One step, phase by phase: PlaceColliders, SyncBodies, SettleKinematics (together the
    // sync time), QueryGrid, Simulate, Dispatch.
    void Step(float dt);
    // New colliders to where they belong, moved statics to their new pose (the layer matrix
    // first, when it changed).
    void PlaceColliders();
    // Bodies rebuilt where their colliders changed, then moved to where their transforms say;
    // colliders that changed body are placed afresh.
    void SyncBodies(float dt);
    // Bullet's step, dynamic poses written back to the transforms, the contacts of the step.
    void Simulate(float dt);

    Engine& engine;
    Vec3 gravity{0, -9.81f, 0};
    LayerMatrix matrix;
    bool matrixDirty = false;

    std::unique_ptr<btOverlapFilterCallback> filter;  // outlives the world that calls it
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox, boxSphere;  // outlive the dispatcher
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    StableRows<ColliderRec> colliders;  // rows never move and growth never copies
    std::vector<int> freeColliders;
    std::vector<BodyRec> bodies;
    std::vector<int> freeBodies;
    std::vector<int> pending;                      // colliders waiting to be placed
    std::vector<int> dirty;                        // static colliders whose transform moved
    std::vector<int> deferred;                     // body colliders to place afresh
    std::vector<int> bodyTriggers;                 // colliders placed as BodyTrigger, in placing order
    std::vector<const btCollisionObject*> nearby;  // QueryBodyTriggers' broadphase answer
    std::vector<int> candidates;                   // and the colliders it names
    std::vector<int> fresh;                        // those met for the first time
    std::array<StaticGrid, 32> grids;
    std::vector<std::uint32_t> seen;  // per collider row: last grid query that reported it
    std::uint32_t queryStamp = 0;
    std::size_t staticTriggers = 0;
    std::array<std::uint32_t, 32> staticSolidsOn{};  // static solids per layer
    std::uint32_t nextUid = 0;

    // ---------------------------------------------------------------- trigger rows
    struct TriggerRow {
        Vec3 centre;
        float radius = 0;
        std::uint32_t key = 0;
        // Taken when the row is added and handed to its object's collider: pairs order their
        // sides by uid, so the made trigger keeps the place it had in the world.
        std::uint32_t uid = 0;
        std::uint8_t layer = 0;
        bool live = false;
    };
    static ShapeInstance RowShape(const TriggerRow& row);
    // The rows on `layers` that the body collider in row `c` (bounds `box`) overlaps, into
    // `rowHits`.
    void QueryRows(int c, std::uint32_t layers, const Aabb& box);
    void FreeRow(std::uint32_t id);
    // The rows met this step made into objects, each meeting the colliders that reached it.
    void MakeMetRows();
    std::vector<TriggerRow> rows;
    std::vector<std::uint32_t> freeRows;
    std::array<StaticGrid, 32> rowGrids;
    std::array<RowMaker, 32> rowMakers;
    std::vector<std::uint32_t> rowSeen;
    // While makers run, freed rows wait here: a row freed and added again must not be taken
    // for one met earlier in the same step.
    bool makingRows = false;
    std::vector<std::uint32_t> rowsFreedLater;
    struct RowHit {
        int collider;
        std::uint32_t uid;
        std::uint32_t row;
    };
    std::vector<RowHit> rowHits;
    std::vector<std::pair<std::uint32_t, GameObject*>> rowsMade;  // this step's, by row
    std::size_t liveRows = 0;

    ContactPairs pairs;
    std::uint64_t stepCount = 0;
    static constexpr std::uint64_t kTimedEvery = 16;
    bool timeEveryStep = false;
    Stats stats;
};

}  // namespace hi
