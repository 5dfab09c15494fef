// Bodies under physics: falling onto ground cells, velocities set by game code, switching to
// kinematic, losing the body at run time, colliders that follow transforms.

#include "PhysicsTestScene.h"

namespace hi::test {
namespace {

// Counts collisions with ground pieces, recognised by their parent's name as drops do.
class GroundCounter : public Component {
public:
    // Only the start of a contact is counted, so a body lying still adds nothing more. c.collider
    // is the other side's collider; when its object has no parent the hit goes to otherHits, and
    // the null check has to come before the name lookup.
    void OnCollisionEnter(const Collision& c) override {
        Transform* parent = c.collider->transform()->parent();
        if (parent && parent->gameObject()->name() == "Island Cell")
            ++groundHits;
        else
            ++otherHits;
    }
    int groundHits = 0;
    int otherHits = 0;
};

class Bodies : public PhysicsScene {
protected:
    // The base SetUp sets gravity to zero, so it has to run before gravity is turned on. Tests
    // here that want weightless bodies set it back to zero themselves.
    void SetUp() override {
        PhysicsScene::SetUp();
        Physics::SetGravity({0, -9.8f, 0});
    }
    // A ground box with its top face at y = 0, under an "Island Cell" parent.
    GameObject* Ground() {
        GameObject* cell = engine.CreateGameObject("Island Cell");
        // A box 1 high centred at y = -0.5 spans -1 to 0. The parent's name, not the ground's own,
        // is what GroundCounter looks for.
        GameObject* ground = Object("Ground", {0, -0.5f, 0}, BodyKind::Static, cell->transform());
        Box(ground, {40, 1, 40});
        return ground;
    }
    // With radius 0.15 a ball at rest on the ground has its centre at y = 0.15. The Rigidbody
    // lookup needs no null check because Object adds one for BodyKind::Dynamic.
    GameObject* Ball(const char* name, Vec3 pos, float bounce = 0) {
        GameObject* ball = Object(name, pos, BodyKind::Dynamic);
        Sphere(ball, 0.15f);
        ball->GetComponent<Rigidbody>()->SetBounciness(bounce);
        ball->AddComponent<GroundCounter>();
        return ball;
    }
};

TEST_F(Bodies, GroundContactsAreCountedThroughTheOtherCollidersParent) {
    Ground();
    // The wall has no parent, so it counts under otherHits. Its near face is at x = 2.5 and the
    // pusher's half width is 0.25, so at 2 m/s the pusher arrives after 2.25 m, near step 56 of
    // 200.
    GameObject* wall = Object("Wall", {3, 0.5f, 2});
    Box(wall, {1, 1, 1});
    GameObject* dead = Ball("Dead", {0, 2, 0});
    GameObject* bouncy = Ball("Bouncy", {5, 2, 0}, 0.8f);
    GameObject* pusher = Object("Pusher", {0, 0.25f, 2}, BodyKind::Dynamic);
    Box(pusher, {0.5f, 0.5f, 0.5f});
    pusher->AddComponent<GroundCounter>();
    auto* pushed = pusher->GetComponent<Rigidbody>();
    pushed->SetConstraints(kFreezeRotation);
    GameObject* offset = Ball("Offset", {-3, 2, 0});
    offset->GetComponent<SphereCollider>()->SetCenter({0, 0.5f, 0});  // one collider off the origin
    for (int i = 0; i < 200; ++i) {
        // Handing back the current y velocity keeps what gravity has built up; a fixed 0 would
        // wipe it out on each step.
        pushed->SetVelocity({2, pushed->velocity().y, 0});  // driven into the wall, as the car is
        Step();
    }

    auto* deadCount = dead->GetComponent<GroundCounter>();
    EXPECT_EQ(offset->GetComponent<GroundCounter>()->groundHits, 1);
    // The ball's centre rests at 0.15 with the object 0.5 lower, hence 0.15 - 0.5 = -0.35.
    EXPECT_NEAR(offset->transform()->position().y, -0.35f, 0.02f) << "the object sits 0.5 below its ball";
    EXPECT_EQ(deadCount->groundHits, 1) << "a drop that does not bounce touches the ground once";
    EXPECT_GE(bouncy->GetComponent<GroundCounter>()->groundHits, 3) << "every bounce is a new contact";
    EXPECT_EQ(pusher->GetComponent<GroundCounter>()->otherHits, 1) << "the wall is not a ground cell";
    EXPECT_EQ(pusher->GetComponent<GroundCounter>()->groundHits, 1) << "sliding keeps one contact";
    EXPECT_NEAR(dead->transform()->position().y, 0.15f, 0.02f);
    int resting = deadCount->groundHits;
    Step(100);
    EXPECT_EQ(deadCount->groundHits, resting) << "lying still is one long contact";
}

TEST_F(Bodies, CollisionNamesTheOtherSideWithPointNormalAndRelativeVelocity) {
    GameObject* ground = Ground();
    GameObject* ball = Ball("Ball", {0, 1, 0});
    // Falling 0.85 m takes about 0.42 s, some 21 steps, so 30 steps include the landing. The
    // assert below stops the test if there was none, as last would then describe no collision.
    Step(30);
    auto* log = ball->GetComponent<ContactLog>();
    ASSERT_EQ(log->collisions, 1);
    const Collision& c = log->last;
    EXPECT_EQ(c.gameObject, ground);
    EXPECT_EQ(c.collider, ground->GetComponent<BoxCollider>());
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_NEAR(c.contact.point.y, 0.0f, 0.05f);
    EXPECT_NEAR(c.contact.normal.y, 1.0f, 1e-3f) << "from the ground toward the ball";
    // The velocity is the other side's minus one's own. The ball lands at about -4 m/s on ground
    // that stands still, so it sees 0 - (-4) = +4, and the ground's record below has the opposite
    // sign.
    EXPECT_GT(c.relativeVelocity.y, 3.0f) << "the ground rises toward a falling ball";
    const Collision& g = ground->GetComponent<ContactLog>()->last;
    EXPECT_EQ(g.gameObject, ball);
    EXPECT_EQ(g.rigidbody, ball->GetComponent<Rigidbody>());
    EXPECT_LT(g.relativeVelocity.y, -3.0f);
}

TEST_F(Bodies, VelocitySetEachStepDrivesTheBody) {
    Ground();
    for (BodyKind kind : {BodyKind::Dynamic, BodyKind::Kinematic}) {
        GameObject* car = Object("Car", {0, 0.5f, 0}, kind);
        Box(car, {1, 1, 1});
        auto* rb = car->GetComponent<Rigidbody>();
        // Freezing y keeps gravity from moving the dynamic car, so both kinds can be held to the
        // same numbers: 50 steps of 0.02 s at 6 m/s make 6 m.
        rb->SetConstraints(kFreezeRotation | kFreezePositionY);
        for (int i = 0; i < 50; ++i) {
            rb->SetVelocity({0, 0, 6});
            Step();
        }
        EXPECT_NEAR(car->transform()->position().z, 6.0f, 0.1f);
        EXPECT_NEAR(car->transform()->position().y, 0.5f, 0.01f);
        EXPECT_NEAR(rb->velocity().z, 6.0f, 0.01f);
        // The first car ends at z = 6, where the second is due to arrive, so it has to be gone
        // before the next pass.
        engine.DestroyImmediate(car);
    }
}

TEST_F(Bodies, ADynamicBodyMadeKinematicStaysPut) {
    GameObject* ball = Ball("Ball", {0, 10, 0});
    Step(10);
    auto* rb = ball->GetComponent<Rigidbody>();
    ASSERT_LT(rb->velocity().y, -1.0f);
    rb->SetIsKinematic(true);
    // Ten steps of falling have built up about 1.96 m/s. The exact comparison below fails if any
    // of that speed still moves the body after the switch.
    Vec3 held = ball->transform()->position();
    Step(50);
    EXPECT_EQ(ball->transform()->position(), held);
    EXPECT_EQ(rb->velocity(), Vec3{});
    rb->SetIsKinematic(false);
    Step(10);
    EXPECT_LT(ball->transform()->position().y, held.y) << "dynamic again, it falls";
}

TEST_F(Bodies, AKinematicBodyLyingStillStillCatchesAndPushesBodies) {
    GameObject* block = Object("Block", {0, 0, 0}, BodyKind::Kinematic);
    Box(block, {2, 1, 2});
    Step(100);  // long enough to be left alone
    GameObject* ball = Ball("Ball", {0, 2, 0});
    Step(100);
    EXPECT_NEAR(ball->transform()->position().y, 0.65f, 0.05f) << "landed on the block's top";
    EXPECT_GE(ball->GetComponent<GroundCounter>()->otherHits, 1);

    // This ball hangs weightless with its near edge at x = 2.35, while the block's face is at x =
    // 1. Forty steps at 3 m/s bring that face to x = 3.4, so a pushed ball must end up beyond it.
    GameObject* side = Ball("Side", {2.5f, 0, 0});
    side->GetComponent<Rigidbody>()->SetUseGravity(false);
    Step(100);
    auto* rb = block->GetComponent<Rigidbody>();
    for (int i = 0; i < 40; ++i) {
        rb->SetVelocity({3, 0, 0});  // moves again after lying still
        Step();
    }
    EXPECT_GT(side->transform()->position().x, 3.4f) << "pushed ahead of the block's leading face";
}

TEST_F(Bodies, FrozenDropsRestAsleepWhileATriggerSweepsOverThemAndStillCatchNewDrops) {
    Ground();
    std::vector<GameObject*> frozen;
    for (int i = 0; i < 8; ++i) {
        GameObject* d = Object("Frozen", {static_cast<float>(i), 0.15f, 0}, BodyKind::Kinematic);
        Sphere(d, 0.15f);
        frozen.push_back(d);
    }
    // A car's collector: a box trigger on a kinematic body, driven across the row.
    GameObject* car = Object("Car", {-3, 0.5f, 0}, BodyKind::Kinematic);
    // The zone has no Rigidbody of its own; as a child of the car it belongs to the car's body and
    // moves with it.
    GameObject* zone = Object("Zone", {-3, 0.5f, 0}, BodyKind::Static, car->transform());
    Box(zone, {1.5f, 1.5f, 1.5f}, true);
    Step(5);
    auto& world = PhysicsWorld::Of(engine);
    EXPECT_GE(world.stats().resting, 8u);
    int entered = 0;
    for (int i = 0; i < 60; ++i) {
        // The car goes from x = -3 to 8.8. With a half width of 0.75 the zone's rear edge ends at
        // 8.05, past the last drop at x = 7, so each drop is entered once.
        car->transform()->SetPosition({-3 + 0.2f * static_cast<float>(i), 0.5f, 0});
        for (const std::string& c : StepCalls())
            if (c == "Zone>Enter>Frozen") ++entered;
        EXPECT_GE(world.stats().resting, 8u) << "step " << i << ": a trigger leaves them asleep";
    }
    EXPECT_EQ(entered, 8) << "the trigger still meets every one";
    GameObject* ball = Ball("Ball", {3, 2, 0});
    Step(100);
    // Three radii stack up: 0.15 to the frozen drop's centre, 0.15 to its top and 0.15 to the
    // ball's centre. A ball that missed would lie at 0.15.
    EXPECT_NEAR(ball->transform()->position().y, 0.45f, 0.05f) << "landed on the frozen drop's top";
    EXPECT_GE(ball->GetComponent<GroundCounter>()->otherHits, 1);
}

TEST_F(Bodies, RemovingTheBodyLeavesAStaticCollider) {
    GameObject* ball = Ball("Ball", {0, 10, 0});
    Step(10);
    // Destroy takes effect at the end of the frame, so a step has to pass before the resting
    // position is sampled.
    engine.Destroy(ball->GetComponent<Rigidbody>());
    Step();
    Vec3 held = ball->transform()->position();
    Step(20);
    EXPECT_EQ(ball->transform()->position(), held);
    EXPECT_EQ(ball->GetComponent<SphereCollider>()->attachedRigidbody(), nullptr);

    GameObject* falling = Ball("Falling", held + Vec3{0, 1, 0});
    Step(50);
    EXPECT_GT(falling->transform()->position().y, held.y) << "it lands on the now static ball";
    EXPECT_EQ(falling->GetComponent<ContactLog>()->last.gameObject, ball);
}

TEST_F(Bodies, AColliderAddedBeforeItsBodyStillBelongsToIt) {
    GameObject* ball = engine.CreateGameObject("Ball");
    ball->transform()->SetPosition({0, 5, 0});
    auto* sphere = Sphere(ball, 0.2f);
    EXPECT_EQ(sphere->attachedRigidbody(), nullptr);
    auto* rb = ball->AddComponent<Rigidbody>();
    // Checked without a step in between: adding the body claims a collider already on the object
    // at once.
    EXPECT_EQ(sphere->attachedRigidbody(), rb);
    Step(10);
    EXPECT_LT(ball->transform()->position().y, 4.9f) << "the body falls with its collider";
}

TEST_F(Bodies, MovingADynamicBodysTransformTeleportsIt) {
    GameObject* ball = Ball("Ball", {0, 10, 0});
    Step(10);
    float falling = ball->GetComponent<Rigidbody>()->velocity().y;
    ball->transform()->SetPosition({5, 20, 0});
    Step();
    EXPECT_NEAR(ball->transform()->position().x, 5.0f, 1e-4f);
    // The speed of about -1.96 m/s gains another -9.8 * 0.02 = -0.196 in this step, a drop of
    // about 0.043 m. Had the teleport cleared the speed, the drop would be 0.004 m, outside the
    // tolerance.
    EXPECT_NEAR(ball->transform()->position().y, 20.0f + (falling - 0.196f) * 0.02f, 0.01f) << "speed kept";
}

TEST_F(Bodies, ACollidersOwnerFollowsReparenting) {
    Physics::SetGravity({0, 0, 0});
    GameObject* car = Object("Car", {0, 0, 0}, BodyKind::Kinematic);
    GameObject* box = Object("Box", {3, 0, 0});
    auto* solid = Box(box, {1, 1, 1});
    Step();
    EXPECT_EQ(solid->attachedRigidbody(), nullptr);
    box->transform()->SetParent(car->transform());
    Step();
    EXPECT_EQ(solid->attachedRigidbody(), car->GetComponent<Rigidbody>());
    // The probe stands 4 m along z from the box, so moving the car by 4 brings the box onto it.
    GameObject* probe = Object("Probe", {3, 0, 4});
    Sphere(probe, 0.2f, true);
    EXPECT_TRUE(StepCalls().empty()) << "static trigger, box still at z = 0";
    car->transform()->SetPosition({0, 0, 4});
    EXPECT_EQ(StepCalls().size(), 2u) << "the car carries its new child to the trigger";
    box->transform()->SetParent(nullptr);
    // This step takes up the change of owner. StepCalls clears the log before its own step, so
    // what is logged here is not looked at.
    Step();
    EXPECT_EQ(solid->attachedRigidbody(), nullptr);
    EXPECT_TRUE(StepCalls().empty()) << "static again: a static pair reports nothing";
}

TEST_F(Bodies, ChildCollidersBelongToTheBodyAndFollowIt) {
    Physics::SetGravity({0, 0, 0});
    GameObject* car = Object("Car", {0, 0, 0}, BodyKind::Dynamic);
    GameObject* rotor = Object("Rotor", {0, 0, 0}, BodyKind::Static, car->transform());
    GameObject* blade = Object("Blade", {1.5f, 0, 0}, BodyKind::Static, rotor->transform());
    auto* bladeTrigger = Sphere(blade, 0.5f, true);
    GameObject* plant = Object("Plant", {0, 0, 1.5f});
    Sphere(plant, 0.25f, true);
    Step();
    // Neither the blade nor the rotor has a body, so the owner is found two levels up.
    EXPECT_EQ(bladeTrigger->attachedRigidbody(), car->GetComponent<Rigidbody>());
    EXPECT_TRUE(ContactCalls().empty());

    rotor->transform()->SetLocalEulerAngles({0, -90, 0});  // swings the blade over the plant
    EXPECT_EQ(StepCalls(), (std::vector<std::string>{"Blade>Enter>Plant", "Plant>Enter>Blade"}));
    // Five steps at 10 m/s carry the blade from x = 0 to 1. The radii add to 0.75, so the overlap
    // ends in the fourth step.
    car->GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
    Step(5);
    EXPECT_NEAR(blade->transform()->position().x, 1.0f, 0.05f) << "the body carried its child";
    // Step does not clear the log, so it holds all five steps and the Exit has to be searched for
    // among the Stay calls.
    EXPECT_NE(std::find(ContactCalls().begin(), ContactCalls().end(), "Plant>Exit>Blade"),
              ContactCalls().end());
}

TEST_F(Bodies, MovingAStaticObjectMovesItsCollider) {
    GameObject* probe = Object("Probe", {0, 0, 0}, BodyKind::Kinematic);
    Sphere(probe, 0.5f, true);
    GameObject* zone = Object("Zone", {10, 0, 0});
    Sphere(zone, 0.5f, true);
    GameObject* block = Object("Block", {-10, 0, 0});
    Box(block, {1, 1, 1});
    Step();
    EXPECT_TRUE(ContactCalls().empty());
    zone->transform()->SetPosition({0.5f, 0, 0});
    block->transform()->SetPosition({-0.5f, 0, 0});
    std::vector<std::string> calls = StepCalls();
    // Two pairs, each reported to both sides, make four calls. Zone and block are both static and
    // add none.
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Probe>Enter>Zone"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Probe>Enter>Block"), calls.end());
    zone->transform()->root()->SetPosition({20, 0, 0});
    calls = StepCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Probe>Exit>Zone"), calls.end());
}

}  // namespace
}  // namespace hi::test
