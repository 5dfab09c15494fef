// Static triggers kept as plain rows: a row becomes an object the first time a body reaches it
// and then meets it exactly as an object standing there all along would have.

#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"

namespace hi::test {
namespace {

struct Plant {
    float x, z;
};

// Blades are kinematic trigger spheres of radius 0.5 that slide along x, one position a step.
struct Sweep {
    const char* name;
    std::vector<Plant> plants;
    std::vector<float> bladeZ;  // one blade per entry, all at the same x
    std::vector<float> path;    // blade x per step
};

constexpr int kPlantLayer = 5;
constexpr float kPlantRadius = 0.25f;

struct SweepRun {
    std::vector<std::vector<std::string>> steps;  // the callbacks of each step
    std::vector<std::uint32_t> keysMade;          // rows only: the maker's calls
    std::size_t rowsLeft = 0;
};

// Runs `sweep` in an engine of its own (so both forms start from the same empty tables), with
// the plants as rows or as objects standing from the start.
SweepRun RunSweep(const Sweep& sweep, bool asRows) {
    SweepRun run;
    Engine engine;
    Physics::SetGravity({0, 0, 0});
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    auto sphere = [](GameObject* go, float radius) {
        auto* c = go->AddComponent<SphereCollider>();
        c->SetRadius(radius);
        c->SetIsTrigger(true);
    };
    auto makePlant = [&](std::uint32_t i) {
        GameObject* go = engine.CreateGameObject("Plant" + std::to_string(i));
        go->SetLayer(kPlantLayer);
        go->AddComponent<ContactLog>();
        // Collider first, then the move: a maker may build its object in either order.
        sphere(go, kPlantRadius);
        go->transform()->SetPosition({sweep.plants[i].x, 0, sweep.plants[i].z});
        return go;
    };
    if (asRows) {
        world.SetTriggerRowMaker(kPlantLayer, [&](std::uint32_t key) {
            run.keysMade.push_back(key);
            return makePlant(key);
        });
        for (std::uint32_t i = 0; i < sweep.plants.size(); ++i)
            world.AddTriggerRow(kPlantLayer, {sweep.plants[i].x, 0, sweep.plants[i].z}, kPlantRadius, i);
    } else {
        for (std::uint32_t i = 0; i < sweep.plants.size(); ++i) makePlant(i);
    }
    std::vector<GameObject*> blades;
    for (std::size_t k = 0; k < sweep.bladeZ.size(); ++k) {
        GameObject* blade = engine.CreateGameObject("Blade" + std::to_string(k));
        blade->AddComponent<ContactLog>();
        blade->AddComponent<Rigidbody>()->SetIsKinematic(true);
        sphere(blade, 0.5f);
        blades.push_back(blade);
    }
    for (float x : sweep.path) {
        for (std::size_t k = 0; k < blades.size(); ++k)
            blades[k]->transform()->SetPosition({x, 0, sweep.bladeZ[k]});
        ContactCalls().clear();
        engine.Frame(0.02);
        run.steps.push_back(ContactCalls());
    }
    run.rowsLeft = world.stats().triggerRows;
    return run;
}

using TriggerRows = PhysicsScene;

TEST(TriggerRowsTest, MeetBodiesExactlyAsStandingTriggersWould) {
    const Sweep sweeps[] = {
        {"one blade over a row of plants",
         {{1, 0}, {2, 0}, {3, 0}},
         {0},
         {-2, 0, 0.5f, 1, 1.6f, 2.2f, 3, 4.5f, 6}},
        {"two blades reach one plant in the same step", {{2, 0}}, {-0.3f, 0.3f}, {0, 1.5f, 2, 2.5f, 4}},
        {"one step reaches two plants", {{2, 0}, {2.6f, 0}}, {0}, {0, 2.3f, 2.3f, 5}},
        {"a plant beside the path is never reached", {{2, 0}, {2, 3}}, {0}, {0, 2, 4}},
    };
    for (const Sweep& sweep : sweeps) {
        SCOPED_TRACE(sweep.name);
        const SweepRun standing = RunSweep(sweep, false);
        const SweepRun rows = RunSweep(sweep, true);
        ASSERT_EQ(rows.steps.size(), standing.steps.size());
        for (std::size_t step = 0; step < rows.steps.size(); ++step)
            EXPECT_EQ(rows.steps[step], standing.steps[step]) << "step " << step;
        // Each plant a blade reached was made once, and only those.
        std::vector<std::uint32_t> reached;
        for (const auto& calls : standing.steps)
            for (const std::string& call : calls)
                if (call.rfind("Plant", 0) == 0 && call.find(">Enter>") != std::string::npos) {
                    std::uint32_t key = static_cast<std::uint32_t>(std::stoul(call.substr(5)));
                    if (std::find(reached.begin(), reached.end(), key) == reached.end())
                        reached.push_back(key);
                }
        EXPECT_EQ(rows.keysMade, reached);
        EXPECT_EQ(rows.rowsLeft, sweep.plants.size() - reached.size());
        EXPECT_GT(reached.size(), 0u);
    }
}

TEST_F(TriggerRows, RowsNothingMayMeetAreNeverMade) {
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    int makes = 0;
    world.SetTriggerRowMaker(kPlantLayer, [&](std::uint32_t) {
        ++makes;
        return nullptr;  // a maker that makes nothing: the row is gone all the same
    });
    GameObject* blade = Object("Blade", {0, 0, 0}, BodyKind::Kinematic);
    Sphere(blade, 0.5f, true);
    blade->SetLayer(3);

    Physics::IgnoreLayerCollision(3, kPlantLayer);
    const std::uint32_t ignored = world.AddTriggerRow(kPlantLayer, {0.2f, 0, 0}, kPlantRadius, 1);
    Step(3);
    EXPECT_EQ(makes, 0) << "the blade's layer ignores the rows'";
    EXPECT_EQ(world.stats().triggerRows, 1u);

    Physics::IgnoreLayerCollision(3, kPlantLayer, false);
    EXPECT_TRUE(world.RemoveTriggerRow(ignored));
    EXPECT_FALSE(world.RemoveTriggerRow(ignored)) << "a row is removed once";
    Step(2);
    EXPECT_EQ(makes, 0) << "a removed row is never made";

    world.AddTriggerRow(kPlantLayer, {0.2f, 0, 0}, kPlantRadius, 2);
    EXPECT_TRUE(StepCalls().empty()) << "nothing was made, so nothing meets";
    EXPECT_EQ(makes, 1);
    EXPECT_EQ(world.stats().triggerRows, 0u);
    Step(3);
    EXPECT_EQ(makes, 1) << "a row is made at most once";
    engine.DestroyImmediate(blade);
}

}  // namespace
}  // namespace hi::test
