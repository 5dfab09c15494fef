// The layer matrix: layers that never meet get no contact and no callback, set from code or
// from a scene's PhysicsSettings.

#include "PhysicsTestScene.h"
#include "platform/scene/Resources.h"

namespace hi::test {
namespace {

using Layers = PhysicsScene;

TEST_F(Layers, IgnoredLayersNeitherCollideNorCallBack) {
    // The base SetUp leaves gravity at zero, and both bodies have to fall here.
    Physics::SetGravity({0, -9.8f, 0});
    Physics::IgnoreLayerCollision(3, 4);
    // The pair was set as (3, 4) and is asked for as (4, 3): the matrix has no direction. Ignoring
    // 3 against 4 must not touch 3 against itself.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 3));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 3));
    GameObject* ground = Object("Ground", {0, -0.5f, 0});
    Box(ground, {10, 1, 10});
    ground->SetLayer(4);
    GameObject* ghost = Object("Ghost", {0, 1, 0}, BodyKind::Dynamic);
    Sphere(ghost, 0.2f);
    ghost->SetLayer(3);
    // The ball is the counterpart to the ghost: same size and height, 2 m to the side, but on a
    // layer that does meet the ground.
    GameObject* ball = Object("Ball", {2, 1, 0}, BodyKind::Dynamic);
    Sphere(ball, 0.2f);
    Step(50);
    EXPECT_LT(ghost->transform()->position().y, -1.0f) << "fell through the ground";
    EXPECT_NEAR(ball->transform()->position().y, 0.2f, 0.02f);
    // This reads the log of the whole fall, not of one step, so it also shows that the ghost
    // logged nothing on its way through.
    EXPECT_EQ(ContactCalls(), (std::vector<std::string>{"Ground>Collision>Ball", "Ball>Collision>Ground"}));
}

TEST_F(Layers, ACarDrivenByVelocityPushesOnlyWhatItsLayerMeets) {
    Physics::IgnoreLayerCollision(3, 8);
    for (bool ignored : {false, true}) {
        SCOPED_TRACE(ignored ? "drop on an ignored layer" : "box on a layer the car meets");
        GameObject* car = Object("Car", {0, 0, 0}, BodyKind::Kinematic);
        Box(car, {2, 1, 2});
        car->SetLayer(3);
        GameObject* box = Object("Box", {2, 0, 0}, BodyKind::Dynamic);
        Box(box, {0.5f, 0.5f, 0.5f});
        box->SetLayer(ignored ? 8 : 0);
        // The car's front starts at x = 1 and the box's near face is at 1.75. After 25 steps at 4
        // m/s the front is at x = 3, so a box that was pushed has its centre past 3.
        for (int i = 0; i < 25; ++i) {
            car->GetComponent<Rigidbody>()->SetVelocity({4, 0, 0});
            Step();
        }
        EXPECT_NEAR(car->transform()->position().x, 2.0f, 1e-3f) << "a kinematic car is never held back";
        if (ignored) {
            // Exact equality holds because nothing acts on the box: gravity is zero and the car
            // passes through it.
            EXPECT_EQ(box->transform()->position().x, 2.0f);
        } else {
            EXPECT_GT(box->transform()->position().x, 3.0f) << "pushed ahead of the car";
        }
        // Both passes use the same start positions, so the first pair must be gone before the
        // second is built.
        engine.DestroyImmediate(car);
        engine.DestroyImmediate(box);
    }
}

TEST_F(Layers, TheMatrixFiltersTriggersOfEveryKindAndCanChangeAtRunTime) {
    GameObject* blade = Object("Blade", {0, 0, 0}, BodyKind::Kinematic);
    Sphere(blade, 0.5f, true);
    blade->SetLayer(6);
    GameObject* plant = Object("Plant", {0.5f, 0, 0});  // static trigger
    Sphere(plant, 0.25f, true);
    plant->SetLayer(1);
    GameObject* rock = Object("Rock", {-0.5f, 0, 0});  // static solid
    // The rock is solid, but the blade is a trigger, so this pair reports Enter and Exit rather
    // than a collision.
    Box(rock, {0.5f, 0.5f, 0.5f});
    rock->SetLayer(2);
    Physics::IgnoreLayerCollision(6, 1);
    Physics::IgnoreLayerCollision(6, 2);
    EXPECT_TRUE(StepCalls().empty());
    // Nothing moves between the steps, so the Enter calls can come only from the layers being
    // allowed to meet again.
    Physics::IgnoreLayerCollision(6, 1, false);
    Physics::IgnoreLayerCollision(6, 2, false);
    std::vector<std::string> calls = StepCalls();
    // Two pairs with two sides each. Plant and rock are both static and say nothing to each other.
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Blade>Enter>Plant"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Blade>Enter>Rock"), calls.end());
    // Ignoring a pair that overlaps ends it with an Exit, unlike switching an object off, which is
    // silent. The rock's pair carries on, so the test counts the one line it wants.
    Physics::IgnoreLayerCollision(6, 1);
    calls = StepCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Blade>Exit>Plant"), 1);
}

TEST_F(Layers, ALayerChangedAtRunTimeAppliesFromTheNextStep) {
    // The blade starts on 6 and the plant on 0, which meet. Moving the plant to 1 gives the
    // ignored pair 6 and 1, and moving the blade to 7 later gives 7 and 0. Neither object changes
    // position, so each Enter and Exit is due to a layer.
    Physics::IgnoreLayerCollision(6, 1);
    Physics::IgnoreLayerCollision(7, 0);
    GameObject* blade = Object("Blade", {0, 0, 0}, BodyKind::Kinematic);
    Sphere(blade, 0.5f, true);
    blade->SetLayer(6);
    GameObject* plant = Object("Plant", {0.5f, 0, 0});
    Sphere(plant, 0.25f, true);
    EXPECT_EQ(StepCalls(), (std::vector<std::string>{"Blade>Enter>Plant", "Plant>Enter>Blade"}));
    plant->SetLayer(1);  // a static collider
    EXPECT_EQ(StepCalls(), (std::vector<std::string>{"Blade>Exit>Plant", "Plant>Exit>Blade"}));
    plant->SetLayer(0);
    EXPECT_EQ(StepCalls(), (std::vector<std::string>{"Blade>Enter>Plant", "Plant>Enter>Blade"}));
    blade->SetLayer(7);  // a body's collider
    EXPECT_EQ(StepCalls(), (std::vector<std::string>{"Blade>Exit>Plant", "Plant>Exit>Blade"}));
}

// Static triggers are found through a grid of bounds; only shapes that really meet count. On a
// diagonal the bounds of a blade and a plant overlap well before the spheres touch.
TEST_F(Layers, ABladeNearAStaticTriggerOnADiagonalMeetsOnlyWhatItTouches) {
    GameObject* blade = Object("Blade", {0, 0, 0}, BodyKind::Kinematic);
    Sphere(blade, 0.5f, true);
    // Along x and z the blade's bounds end at 0.5 and this one's begin at 0.35, so the bounds
    // overlap although the spheres do not.
    GameObject* near = Object("Near", {0.6f, 0, 0.6f});  // 0.85 apart, radii add to 0.75
    Sphere(near, 0.25f, true);
    // The same distance of 0.85, but on a diagonal that includes height.
    GameObject* above = Object("Above", {-0.6f, 0.6f, 0});
    Sphere(above, 0.25f, true);
    GameObject* touched = Object("Touched", {-0.5f, 0, -0.5f});  // 0.71 apart
    Sphere(touched, 0.25f, true);
    // Comparing the whole list also proves that Near and Above logged nothing.
    EXPECT_EQ(StepCalls(), (std::vector<std::string>{"Blade>Enter>Touched", "Touched>Enter>Blade"}));
}

TEST_F(Layers, SceneSettingsSetGravityAndTheMatrix) {
    const char* json = R"({"objects": [{"name": "Settings", "components": [
        {"type": "PhysicsSettings", "gravity": [0, -5, 0], "ignoreLayerPairs": [6, 8, 3, 0], "ignoreAllOf": [12]}]}]})";
    std::vector<GameObject*> roots;
    std::string error;
    // The assert guards roots[0] below, which exists only if the text was built.
    ASSERT_TRUE(engine.resources().BuildFromText(json, "settings", roots, &error)) << error;
    engine.Instantiate(roots[0]);
    EXPECT_EQ(Physics::gravity(), (Vec3{0, -5, 0}));
    // ignoreLayerPairs is a flat list read two at a time: 6 with 8, then 3 with 0. Layers from
    // different pairs, such as 6 and 3, still meet.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 6));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 3));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(6, 3));
    // ignoreAllOf covers the layer against itself as well as against the others, here up to layer
    // 31.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(12, 12));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(31, 12));
}

TEST_F(Layers, CollidersAndBodiesComeFromTemplateFields) {
    const char* json = R"({"objects": [{"name": "Drop", "layer": 8, "components": [
        {"type": "Rigidbody", "mass": 0.1, "drag": 0.1, "angularDrag": 1, "isKinematic": true,
         "constraints": 112, "bounciness": 0.3, "friction": 0.2, "useGravity": false},
        {"type": "CapsuleCollider", "radius": 0.2, "height": 1, "direction": 2, "center": [0, 1, 0], "isTrigger": true}]}]})";
    std::vector<GameObject*> roots;
    std::string error;
    ASSERT_TRUE(engine.resources().BuildFromText(json, "drop", roots, &error)) << error;
    GameObject* drop = engine.Instantiate(roots[0]);
    auto* rb = drop->GetComponent<Rigidbody>();
    auto* cap = drop->GetComponent<CapsuleCollider>();
    // Both components are dereferenced below, so a missing one has to end the test here.
    ASSERT_NE(rb, nullptr);
    ASSERT_NE(cap, nullptr);
    EXPECT_FLOAT_EQ(rb->mass(), 0.1f);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FALSE(rb->useGravity());
    // The template gives constraints as a plain number, so 112 has to stay equal to
    // kFreezeRotation; changing the constant's value would change what such templates mean.
    EXPECT_EQ(rb->constraints(), kFreezeRotation);
    EXPECT_FLOAT_EQ(rb->bounciness(), 0.3f);
    EXPECT_FLOAT_EQ(cap->height(), 1.0f);
    EXPECT_EQ(cap->direction(), 2);
    EXPECT_EQ(cap->center(), (Vec3{0, 1, 0}));
    EXPECT_TRUE(cap->isTrigger());
    // Instantiating links the collider to the body on the same object without a step.
    EXPECT_EQ(cap->attachedRigidbody(), rb);
}

}  // namespace
}  // namespace hi::test
