// Which contacts reach the game, and when: the pair table, enter/stay/exit timing, and objects
// that leave the world while they overlap.

#include <algorithm>

#include "PhysicsTestScene.h"

namespace hi::test {
namespace {

// Builds small scenes from overlapping shapes, advances them one physics step at a time and
// compares the contact callbacks with expected strings of the form "self>Hook>other". Objects made
// through the fixture carry a logging component that appends to one list shared by the whole
// process. StepCalls clears that list before stepping, so each comparison covers a single step,
// and anything logged by a plain Step is discarded by the next StepCalls. Gravity is zero, so
// objects meet because a test placed them together.
struct Side {
    BodyKind kind;
    bool trigger;
};

const char* KindName(BodyKind k) {
    return k == BodyKind::Static ? "static" : k == BodyKind::Kinematic ? "kinematic" : "dynamic";
}

using CallbackRules = PhysicsScene;

// Runs all 36 ordered pairings of the six sides, so each mixed pair is tried in both creation
// orders.
TEST_F(CallbackRules, PairTableDecidesWhichCallbacksFire) {
    const Side sides[] = {{BodyKind::Static, false},    {BodyKind::Static, true},
                          {BodyKind::Kinematic, false}, {BodyKind::Kinematic, true},
                          {BodyKind::Dynamic, false},   {BodyKind::Dynamic, true}};
    for (const Side& a : sides) {
        for (const Side& b : sides) {
            SCOPED_TRACE(std::string(KindName(a.kind)) + (a.trigger ? " trigger" : " solid") + " vs " +
                         KindName(b.kind) + (b.trigger ? " trigger" : " solid"));
            GameObject* ga = Object("A", {0, 0, 0}, a.kind);
            Box(ga, {1, 1, 1}, a.trigger);
            // The box ends at x = 0.5 and the sphere starts at 0.6 - 0.5 = 0.1, so the two overlap
            // from the first step.
            GameObject* gb = Object("B", {0.6f, 0.2f, 0}, b.kind);
            Sphere(gb, 0.5f, b.trigger);

            // Two bodies without a Rigidbody never report each other, even when one is a trigger.
            bool anyBody = a.kind != BodyKind::Static || b.kind != BodyKind::Static;
            bool trigger = (a.trigger || b.trigger) && anyBody;
            // Solid pairs need at least one dynamic side; kinematic against static or kinematic
            // stays silent.
            bool collision =
                !a.trigger && !b.trigger && (a.kind == BodyKind::Dynamic || b.kind == BodyKind::Dynamic);
            std::vector<std::string> first = StepCalls();
            std::vector<std::string> second = StepCalls();
            // Only the set of calls matters in the first step, so it is sorted to match the
            // expected lists, which are written in sorted order.
            std::sort(first.begin(), first.end());
            std::vector<std::string> expectFirst, expectSecond;
            if (trigger) {
                expectFirst = {"A>Enter>B", "B>Enter>A"};
                expectSecond = {"A>Stay>B", "B>Stay>A"};
            }
            if (collision) expectFirst = {"A>Collision>B", "B>Collision>A"};
            // For pairs that are neither trigger nor collision expectFirst is still empty, so
            // silence is checked as well.
            EXPECT_EQ(first, expectFirst);
            if (trigger) {
                EXPECT_EQ(second, expectSecond);
            }
            if (collision) {
                EXPECT_TRUE(second.empty()) << "a collision reports its start only";
            }
            // Removal has to be immediate: with a deferred Destroy the old pair would still
            // overlap the next one, which is built at the same spot.
            engine.DestroyImmediate(ga);
            engine.DestroyImmediate(gb);
        }
    }
}

TEST_F(CallbackRules, TriggerEntersStaysEachStepAndExitsOnce) {
    GameObject* zone = Object("Zone", {0, 0, 0});
    Sphere(zone, 1.0f, true);
    GameObject* mover = Object("Mover", {5, 0, 0}, BodyKind::Kinematic);
    Sphere(mover, 0.5f);

    EXPECT_TRUE(StepCalls().empty());
    // The radii add up to 1.5, so a distance of 1.2 overlaps, while 5 before and 1.6 afterwards do
    // not.
    mover->transform()->SetPosition({1.2f, 0, 0});
    EXPECT_EQ(StepCalls(), (std::vector<std::string>{"Zone>Enter>Mover", "Mover>Enter>Zone"}));
    EXPECT_EQ(StepCalls(), (std::vector<std::string>{"Zone>Stay>Mover", "Mover>Stay>Zone"}));
    EXPECT_EQ(StepCalls(), (std::vector<std::string>{"Zone>Stay>Mover", "Mover>Stay>Zone"}));
    mover->transform()->SetPosition({1.6f, 0, 0});  // surfaces exactly apart: no overlap
    EXPECT_EQ(StepCalls(), (std::vector<std::string>{"Zone>Exit>Mover", "Mover>Exit>Zone"}));
    EXPECT_TRUE(StepCalls().empty());
}

TEST_F(CallbackRules, CallbacksComeInTheOrderPairsFirstMet) {
    GameObject* car = Object("Car", {0, 0, 0}, BodyKind::Kinematic);
    Sphere(car, 0.5f, true);
    GameObject* first = Object("First", {0.5f, 0, 0});
    Sphere(first, 0.5f, true);
    // This step lets Car and First meet before the others exist, making theirs the oldest pair and
    // a Stay in the step that is checked.
    Step();
    GameObject* second = Object("Second", {-0.5f, 0, 0});
    Sphere(second, 0.5f);
    GameObject* third = Object("Third", {0, 0.5f, 0});
    Sphere(third, 0.5f);
    std::vector<std::string> calls = StepCalls();
    std::vector<std::string> owners;
    // Each meeting logs a call on both sides; the prefix test keeps Car's side, which is enough to
    // show the order of the pairs.
    for (const auto& c : calls)
        if (c.rfind("Car>", 0) == 0) owners.push_back(c);
    EXPECT_EQ(owners, (std::vector<std::string>{"Car>Stay>First", "Car>Enter>Second", "Car>Enter>Third"}));
}

TEST_F(CallbackRules, DeactivatedObjectsLeaveSilentlyAndComeBackWithEnter) {
    GameObject* plant = Object("Plant", {0, 0, 0});
    Sphere(plant, 0.25f, true);
    GameObject* blade = Object("Blade", {0.5f, 0, 0}, BodyKind::Kinematic);
    Sphere(blade, 0.5f, true);
    // The pair must already be established here, otherwise the missing exit below would prove
    // nothing.
    Step();
    plant->SetActive(false);
    EXPECT_TRUE(StepCalls().empty()) << "no exit for an object that was switched off";
    EXPECT_TRUE(StepCalls().empty());
    plant->SetActive(true);
    EXPECT_EQ(StepCalls(), (std::vector<std::string>{"Blade>Enter>Plant", "Plant>Enter>Blade"}));

    blade->SetActive(false);
    blade->SetActive(true);  // off and on between two steps: a fresh meeting
    // The object that came back is called second: Plant was second above, and now Blade is.
    // Although no step ran while Blade was off, the pair starts over with Enter instead of
    // continuing with Stay.
    EXPECT_EQ(StepCalls(), (std::vector<std::string>{"Plant>Enter>Blade", "Blade>Enter>Plant"}));
}

TEST_F(CallbackRules, StaticTriggersOfEverySizeAreMetAcrossTheEdgesOfTheirCells) {
    // Each probe reaches its trigger only across a grid cell edge (cells are 2 m): small
    // volumes are kept by their centre alone, larger ones in every cell they touch, a huge one
    // in a list of its own.
    struct Case {
        const char* name;
        Vec3 at, size, probe;
    };
    // The overlaps are thin on purpose. Pebble ends at x = 2.15 and its probe starts at 2.1; Crate
    // starts at 7.5 and its probe ends at 7.55. Meadow reaches 150 m from its centre, so its probe
    // at 140 is inside but far from the middle.
    const Case cases[] = {
        {"Pebble", {1.9f, 0, 0}, {0.5f, 0.5f, 0.5f}, {2.3f, 0, 0}},
        {"Stone", {-0.1f, 0, 3.9f}, {0.5f, 0.5f, 0.5f}, {-0.1f, 0, 4.3f}},
        {"Crate", {8.5f, 0, 0}, {2, 2, 2}, {7.35f, 0, 0}},
        {"Barn", {20, 0, 0}, {6, 6, 6}, {22.9f, 2.9f, 2.9f}},
        {"Meadow", {0, -40, 0}, {300, 1, 300}, {140, -40, -140}},
    };
    // All volumes are in place before the first probe, so each lookup runs with the other sizes
    // present too.
    for (const Case& c : cases) Box(Object(c.name, c.at), c.size, true);
    for (const Case& c : cases) {
        GameObject* probe = Object("Probe", c.probe, BodyKind::Kinematic);
        Sphere(probe, 0.2f, true);
        std::vector<std::string> calls = StepCalls();
        bool met = std::find(calls.begin(), calls.end(), std::string("Probe>Enter>") + c.name) != calls.end();
        EXPECT_TRUE(met) << "the probe never met " << c.name;
        engine.Destroy(probe);
        // Destroy takes effect at the end of a frame, so this step removes the probe before the
        // next one is created.
        Step();
    }
}

// Switches the other side off in its first callback, as a collector taking a drop does.
class TakeOther : public Component {
public:
    void OnTriggerEnter(Collider& other) override { other.gameObject()->SetActive(false); }
};

TEST_F(CallbackRules, AnObjectSwitchedOffInsideACallbackGetsNoFurtherCalls) {
    GameObject* collector = Object("Collector", {0, 0, 0}, BodyKind::Kinematic);
    Sphere(collector, 2.0f, true);
    // Added beside the logger that Object() attached, so the collector both records the meeting
    // and switches the drop off.
    collector->AddComponent<TakeOther>();
    GameObject* drop = Object("Drop", {0.5f, 0, 0}, BodyKind::Dynamic);
    Sphere(drop, 0.2f);
    // Drop has a logger as well, but it is inactive before its turn comes, so
    // "Drop>Enter>Collector" must be missing.
    EXPECT_EQ(StepCalls(), (std::vector<std::string>{"Collector>Enter>Drop"}));
    EXPECT_FALSE(drop->activeSelf());
    EXPECT_TRUE(StepCalls().empty());
}

// Components that answer one contact hook each, beside one that answers none.
class EnterOnly final : public Component {
public:
    void OnTriggerEnter(Collider& other) override { ContactCalls().push_back("only>Enter>" + other.name()); }
};
class StayOnly final : public Component {
public:
    void OnTriggerStay(Collider& other) override { ContactCalls().push_back("only>Stay>" + other.name()); }
};
class ExitOnly final : public Component {
public:
    void OnTriggerExit(Collider& other) override { ContactCalls().push_back("only>Exit>" + other.name()); }
};
class CollisionOnly final : public Component {
public:
    void OnCollisionEnter(const Collision& c) override {
        ContactCalls().push_back("only>Collision>" + c.collider->name());
    }
};
class NoHooks final : public Component {};

TEST_F(CallbackRules, AComponentOverridingOneHookGetsThatCall) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; it lets each row
        // choose its component type at compile time.
        void (*add)(GameObject*);
        bool trigger;
        std::vector<std::string> expect;  // over enter, stay, exit
    };
    const Case cases[] = {
        {"enter", [](GameObject* g) { g->AddComponent<EnterOnly>(); }, true, {"only>Enter>Mover"}},
        {"stay", [](GameObject* g) { g->AddComponent<StayOnly>(); }, true, {"only>Stay>Mover"}},
        {"exit", [](GameObject* g) { g->AddComponent<ExitOnly>(); }, true, {"only>Exit>Mover"}},
        {"collision",
         [](GameObject* g) { g->AddComponent<CollisionOnly>(); },
         false,
         {"only>Collision>Mover"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created directly instead of through Object(), whose logger would add its own lines to
        // the expected calls.
        GameObject* zone = engine.CreateGameObject("Zone");
        zone->AddComponent<NoHooks>();
        c.add(zone);
        Box(zone, {1, 1, 1}, c.trigger);
        GameObject* mover = engine.CreateGameObject("Mover");
        mover->transform()->SetPosition({5, 0, 0});
        // Trigger rows use a kinematic mover. The collision row needs a dynamic one, since a solid
        // static and a solid kinematic body don't report each other.
        mover->AddComponent<Rigidbody>()->SetIsKinematic(c.trigger);
        Sphere(mover, 0.4f);
        Step();
        ContactCalls().clear();
        mover->transform()->SetPosition({0.5f, 0, 0});
        // Clears any velocity so that the mover starts its contact at rest.
        mover->GetComponent<Rigidbody>()->SetVelocity({});
        // Two steps give one Enter and one Stay, and the step after moving away gives one Exit. A
        // third step here would make the stay row log twice.
        Step(2);
        mover->transform()->SetPosition({5, 0, 0});
        Step();
        EXPECT_EQ(ContactCalls(), c.expect);
        engine.DestroyImmediate(zone);
        engine.DestroyImmediate(mover);
    }
}

TEST_F(CallbackRules, DestroyedObjectsNeverCallBackAfterRemoval) {
    GameObject* zone = Object("Zone", {0, 0, 0});
    Sphere(zone, 1.0f, true);
    GameObject* a = Object("A", {0.5f, 0, 0}, BodyKind::Dynamic);
    Sphere(a, 0.3f);
    // A and B are 1.0 apart with radii of 0.3 each, so they touch only the zone and no collision
    // between them enters the log.
    GameObject* b = Object("B", {-0.5f, 0, 0}, BodyKind::Dynamic);
    Sphere(b, 0.3f);
    Step();
    engine.Destroy(a);
    // Until the end of the frame it still answers (and still overlaps).
    EXPECT_EQ(StepCalls(),
              (std::vector<std::string>{"Zone>Stay>A", "A>Stay>Zone", "Zone>Stay>B", "B>Stay>Zone"}));
    // A is gone after the previous frame, and the zone gets no Exit for it.
    EXPECT_EQ(StepCalls(), (std::vector<std::string>{"Zone>Stay>B", "B>Stay>Zone"}));
    // Only the collider goes; the zone object and its logger remain, so an exit call would still
    // be recorded if one were sent.
    engine.Destroy(zone->GetComponent<SphereCollider>());
    Step();
    EXPECT_TRUE(StepCalls().empty()) << "a removed collider leaves without exit calls";
}

}  // namespace
}  // namespace hi::test
