#pragma once
// The physics world of one engine: Bullet behind a small surface.
//
// Created on first use by any collider or body (PhysicsWorld::Of). Each physics step, after every
// FixedUpdate: sync what moved from transforms, step, write dynamic poses back, then deliver
// trigger and collision callbacks in the order the pairs first met.
//
// Static triggers (no body above them: the island's plants) stay out of Bullet, in a grid that
// only the colliders of bodies query, so a step costs what moves, not what stands.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/scene/Engine.h"
#include "platform/scene/Math.h"

namespace hi {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

class PhysicsWorld final : public EngineModule {
public:
    ModuleOrder order() const override { return ModuleOrder::Physics; }
    // The world of `engine`, created and added as a module on first use.
    static PhysicsWorld& Of(Engine& engine);

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    // Metres per second squared; (0, -9.81, 0) by default.
    Vec3 gravity() const;
    void SetGravity(Vec3 g);
    // Layers `a` and `b` (0..31) never meet when `ignore` is true: no contact, no callback.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // Static trigger spheres kept as plain rows, the way a large field keeps its standing
    // plants: no scene object, component or Bullet object each, only a place in the grid. The
    // first step in which a collider of a body overlaps a row, the row's layer maker turns it
    // into a scene object (a trigger collider where the row stood), which takes the row's
    // place and meets that collider in the same step, exactly as if it had stood there all
    // along. The row is gone either way: a maker that returns no trigger leaves nothing.
    using RowMaker = std::function<GameObject*(std::uint32_t key)>;
    void SetTriggerRowMaker(int layer, RowMaker make);
    // A row on `layer` (0..31) centred at `centre`; `key` tells the maker which it is.
    // Returns the row's id, good until the row is made or removed.
    std::uint32_t AddTriggerRow(int layer, Vec3 centre, float radius, std::uint32_t key);
    // Takes a row out before anything meets it; false when it is no longer a row.
    bool RemoveTriggerRow(std::uint32_t row);
    // Room for `n` rows in all, so a field's setup grows its tables once.
    void ReserveTriggerRows(std::size_t n);

    // Counts, and the time of the phases of the last timed step (one in 16, or every one
    // after TimeEveryStep(true)), for benchmarks and tests.
    struct Stats {
        std::size_t bodies = 0;
        std::size_t colliders = 0;       // in the world, all kinds
        std::size_t staticTriggers = 0;  // of those, in the static grid
        std::size_t pairs = 0;           // overlapping or touching pairs being tracked
        std::size_t resting = 0;         // kinematic bodies lying still, asleep in Bullet
        std::size_t triggerRows = 0;     // static triggers still kept as plain rows
        double syncSeconds = 0, stepSeconds = 0, querySeconds = 0, callbackSeconds = 0;
        std::uint64_t timedStep = 0;  // which step the times are of (1 is the first), 0: none yet
    };
    Stats stats() const;
    void TimeEveryStep(bool on);

    void OnPhysicsStep(float dt) override;
    void OnObjectRemoved(GameObject& go) override;

    // --- used by the physics components ---
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ColliderChanged(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void BodySettingsChanged(Rigidbody& rb);
    Rigidbody* BodyOf(const Collider& c) const;
    Vec3 BodyVelocity(const Rigidbody& rb) const;
    void SetBodyVelocity(Rigidbody& rb, Vec3 v);
    Vec3 BodyAngularVelocity(const Rigidbody& rb) const;
    void SetBodyAngularVelocity(Rigidbody& rb, Vec3 w);
    void AddBodyForce(Rigidbody& rb, Vec3 f, int mode);
    bool BodySleeping(const Rigidbody& rb) const;
    void WakeBody(Rigidbody& rb);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hi
