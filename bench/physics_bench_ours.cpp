// The harvest workload through our physics layer and scene objects, as the game builds it:
// plants are trigger rows that become objects with a trigger sphere when a blade reaches them,
// the car a kinematic body whose blades and collector are child triggers, drops dynamic bodies
// spawned from the blades' callbacks.

#include <chrono>
#include <cstdint>

#include "physics_bench.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"

namespace hi::bench {
namespace {

// Indices into the 32 by 32 layer matrix that RunOurs fills. Its three enabled pairs match the
// group masks of the Bullet run, and the car's layer takes part in none of them.
constexpr int kPlantLayer = 1, kGroundLayer = 2, kCarLayer = 3, kCollectorLayer = 4, kBladeLayer = 6,
              kDropLayer = 8;

// Shared by the blades and the collector through raw pointers. RunOurs writes frame before each
// engine frame, and the callbacks read it to date drops and add to the two totals.
struct Counters {
    int frame = 0;
    int cuts = 0;
    int collected = 0;
};

class BenchDrop final : public Component {
public:
    // Frame of the cut, copied from Counters::frame; the collector subtracts it from the current
    // frame to get the drop's age.
    int born = 0;
    bool taken = false;
};

// On each blade: the first time it meets a plant the plant is cut. Switching the plant off
// takes it out of the world at once, so no other blade can cut it again in the same step.
class BenchBlade final : public Component {
public:
    // Must be set before the first engine frame, as the callback uses it without a null check.
    Counters* counters = nullptr;
    void OnTriggerEnter(Collider& other) override {
        GameObject* plant = other.gameObject();
        if (plant->layer() != kPlantLayer) return;
        ++counters->cuts;
        // Read before the plant is switched off and destroyed, since the drop starts from the same
        // x and z.
        Vec3 p = plant->transform()->position();
        plant->SetActive(false);
        Destroy(plant);
        GameObject* drop = Engine::Get().CreateGameObject("Drop");
        drop->SetLayer(kDropLayer);
        drop->transform()->SetPosition({p.x, 0.5f, p.z});
        drop->AddComponent<BenchDrop>()->born = counters->frame;
        drop->AddComponent<SphereCollider>()->SetRadius(HarvestSetup::kDropRadius);
        auto* rb = drop->AddComponent<Rigidbody>();
        rb->SetMass(HarvestSetup::kDropMass);
        rb->SetDrag(HarvestSetup::kDropDamping);
        rb->SetAngularDrag(HarvestSetup::kDropAngularDamping);
        // Going up at 8 m/s from 0.5 m, a drop lands after about 1.7 s if damping is ignored, so
        // it is normally down before the 2 s collecting age.
        rb->SetVelocity({0, HarvestSetup::kDropJump, 0});
    }
};

// Both callbacks are needed. A drop is born within about 2.2 m of the car, inside the 16 m zone,
// so it is too young when it enters and has to be tried again while it stays. In the 100 frames of
// waiting the car covers at most 12 m, which leaves the drop within reach.
class BenchCollector final : public Component {
public:
    Counters* counters = nullptr;
    void OnTriggerEnter(Collider& other) override { Take(other); }
    void OnTriggerStay(Collider& other) override { Take(other); }

private:
    void Take(Collider& other) {
        if (other.gameObject()->layer() != kDropLayer) return;
        auto* drop = other.gameObject()->GetComponent<BenchDrop>();
        // The taken flag is set before Destroy, so a further callback for the same drop cannot
        // count it twice.
        if (!drop || drop->taken || counters->frame - drop->born < HarvestSetup::kCollectAge) return;
        drop->taken = true;
        ++counters->collected;
        Destroy(other.gameObject());
    }
};

}  // namespace

HarvestResult RunOurs(const HarvestSetup& setup) {
    using Clock = std::chrono::steady_clock;
    HarvestResult result;
    Counters counters;
    auto t0 = Clock::now();
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    Physics::SetGravity({0, -HarvestSetup::kGravity, 0});
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) Physics::IgnoreLayerCollision(a, b);
    Physics::IgnoreLayerCollision(kBladeLayer, kPlantLayer, false);
    Physics::IgnoreLayerCollision(kDropLayer, kGroundLayer, false);
    Physics::IgnoreLayerCollision(kDropLayer, kCollectorLayer, false);

    // Standing plants are plain trigger rows; a plant becomes an object when a blade reaches it.
    GameObject* field = engine.CreateGameObject("Field");
    world.SetTriggerRowMaker(kPlantLayer, [&](std::uint32_t i) {
        GameObject* plant = engine.CreateGameObject("Plant", field->transform());
        plant->SetLayer(kPlantLayer);
        plant->transform()->SetPosition({setup.PlantX(static_cast<int>(i)), HarvestSetup::kPlantRadius,
                                         setup.PlantZ(static_cast<int>(i))});
        auto* trigger = plant->AddComponent<SphereCollider>();
        trigger->SetRadius(HarvestSetup::kPlantRadius);
        trigger->SetIsTrigger(true);
        return plant;
    });
    world.ReserveTriggerRows(static_cast<std::size_t>(setup.plants));
    for (int i = 0; i < setup.plants; ++i)
        world.AddTriggerRow(kPlantLayer, {setup.PlantX(i), HarvestSetup::kPlantRadius, setup.PlantZ(i)},
                            HarvestSetup::kPlantRadius, static_cast<std::uint32_t>(i));

    GameObject* ground = engine.CreateGameObject("Ground");
    ground->SetLayer(kGroundLayer);
    Vec3 size{setup.GroundMaxX() - setup.GroundMinX(), 1, setup.GroundMaxZ() - setup.GroundMinZ()};
    ground->transform()->SetPosition(
        {setup.GroundMinX() + size.x / 2, -0.5f, setup.GroundMinZ() + size.z / 2});
    ground->AddComponent<BoxCollider>()->SetSize(size);

    GameObject* car = engine.CreateGameObject("Car");
    car->SetLayer(kCarLayer);
    car->AddComponent<Rigidbody>()->SetIsKinematic(true);
    car->AddComponent<BoxCollider>()->SetSize({2, 1, 2});
    Transform* blades[3];
    for (auto& blade : blades) {
        GameObject* b = engine.CreateGameObject("Blade", car->transform());
        b->SetLayer(kBladeLayer);
        auto* s = b->AddComponent<SphereCollider>();
        s->SetRadius(HarvestSetup::kBladeRadius);
        s->SetIsTrigger(true);
        b->AddComponent<BenchBlade>()->counters = &counters;
        blade = b->transform();
    }
    GameObject* collector = engine.CreateGameObject("Collector", car->transform());
    collector->SetLayer(kCollectorLayer);
    auto* zone = collector->AddComponent<SphereCollider>();
    zone->SetRadius(HarvestSetup::kCollectorRadius);
    zone->SetIsTrigger(true);
    collector->AddComponent<BenchCollector>()->counters = &counters;
    result.setupSeconds = std::chrono::duration<double>(Clock::now() - t0).count();

    // The phases are timed on every step only when they are reported: reading the clock
    // costs a few percent of a step.
    world.TimeEveryStep(setup.phases);
    result.frameSeconds.reserve(static_cast<std::size_t>(setup.frames));
    for (int frame = 0; frame < setup.frames; ++frame) {
        auto f0 = Clock::now();
        counters.frame = frame;
        HarvestSetup::Point c = setup.CarAt(frame);
        car->transform()->SetPosition({c.x, 0.5f, c.z});
        for (int k = 0; k < 3; ++k) {
            HarvestSetup::Point b = setup.BladeOffset(k, frame);
            blades[k]->SetLocalPosition({b.x, 0, b.z});
        }
        engine.Frame(HarvestSetup::kStep);
        double frameSeconds = std::chrono::duration<double>(Clock::now() - f0).count();
        result.frameSeconds.push_back(frameSeconds);
        if (!setup.phases) continue;
        PhysicsWorld::Stats st = world.stats();
        result.syncSeconds += st.syncSeconds;
        result.querySeconds += st.querySeconds;
        result.stepSeconds += st.stepSeconds;
        result.callbackSeconds += st.callbackSeconds;
        result.engineSeconds +=
            frameSeconds - st.syncSeconds - st.querySeconds - st.stepSeconds - st.callbackSeconds;
    }
    result.cuts = counters.cuts;
    result.collected = counters.collected;
    return result;
}

}  // namespace hi::bench
