// How a component lives: the order of its hooks, instantiation, destruction and handles.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestComponents.h"
#include "support/RunHarvester.h"

namespace hi::test {
namespace {

// Drives a real Engine frame by frame and judges it by three kinds of evidence: the hook names
// that Recorder appends to Calls(), Ref handles that turn null, and lookups in the scene. Calls()
// is one static list that outlives a test, so SetUp empties it, while each test gets its own
// engine. A test requests a change, then calls Frame(), because Destroy takes effect only when a
// frame ends. Checks by index count from the last clearing of the list, so extra or missing hooks
// shift them.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { Calls().clear(); }
    void Frame() { engine.Frame(1.0 / 50.0); }  // exactly one physics step per frame
    Engine engine;
};

TEST_F(Lifecycle, HooksRunInOrderAcrossTheFirstFrames) {
    GameObject* go = engine.CreateGameObject("A");
    go->AddComponent<Recorder>();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    Frame();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:FixedUpdate",
                                                 "r:Update", "r:LateUpdate"}));
    Calls().clear();
    go->SetActive(false);
    go->SetActive(false);  // deactivating an inactive object does nothing
    go->SetActive(true);
    go->SetActive(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:OnDisable", "r:OnEnable"}));
    Calls().clear();
    engine.Destroy(go);
    EXPECT_TRUE(Calls().empty()) << "destruction waits for the end of the frame";
    Frame();
    // Only the tail of the list is checked, which leaves open whether a doomed object still gets
    // its per-frame hooks during its last frame.
    EXPECT_EQ(Calls().back(), "r:OnDestroy");
    EXPECT_EQ(Calls()[Calls().size() - 2], "r:OnDisable");
}

TEST_F(Lifecycle, InactiveObjectWaitsForAwakeUntilActivated) {
    GameObject* parent = engine.CreateGameObject("P");
    parent->SetActive(false);
    // The child is active itself; only its parent holds it back. Awake therefore depends on the
    // state of the whole chain of parents, not on the object's own flag.
    GameObject* child = engine.CreateGameObject("C", parent->transform());
    child->AddComponent<Recorder>();
    Frame();
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    // Both hooks run inside the parent's SetActive, before the next frame. Start still waits for
    // that frame and lands at index 2.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    Frame();
    EXPECT_EQ(Calls()[2], "r:Start");
}

// A component that builds children while it is being created.
class Builder final : public Component {
public:
    // Adds an active child in the middle of the engine's own wake-up work, so the child's Recorder
    // wakes inside this call. It keeps the default tag "r", which tells its entries from those of
    // the copied Recorder.
    void Awake() override {
        GameObject* child = Engine::Get().CreateGameObject("Built", transform());
        child->AddComponent<Recorder>();
    }
};

TEST_F(Lifecycle, InstantiateRunsAwakeAndOnEnableBeforeReturning) {
    GameObject* proto = engine.CreateAssetObject("Proto");
    proto->AddComponent<Recorder>()->tag = "copy";
    proto->AddComponent<Builder>();
    EXPECT_TRUE(Calls().empty()) << "templates never run hooks";
    GameObject* copy = engine.Instantiate(proto);
    // The order shows that a component gets Awake and OnEnable before the next one is woken. If
    // all Awake calls came first, "r:Awake" from the Builder's child would stand before
    // "copy:OnEnable".
    EXPECT_EQ(Calls(), (std::vector<std::string>{"copy:Awake", "copy:OnEnable", "r:Awake", "r:OnEnable"}));
    // The template never ran Awake and so has no such child; this one was built by the copy's own
    // Builder.
    ASSERT_NE(copy->transform()->Find("Built"), nullptr);
    EXPECT_EQ(copy->GetComponent<Recorder>()->tag, "copy");
}

// Destroys its own object from Update and instantiates a copy of itself from Start.
class SelfDestroyer final : public Component {
public:
    int updates = 0;
    void Update() override {
        // The count is raised before the test, so the request falls in the second Update, and `==`
        // makes it only once. The object has to outlive this call, since its own Update is still
        // running.
        if (++updates == 2) Engine::Get().Destroy(gameObject());
    }
};

TEST_F(Lifecycle, HandlesTurnNullOnlyAfterTheEndOfTheFrame) {
    GameObject* go = engine.CreateGameObject("Doomed");
    auto* d = go->AddComponent<SelfDestroyer>();
    Ref<GameObject> handle(go);
    Ref<SelfDestroyer> compHandle(d);
    Frame();
    EXPECT_TRUE(handle);
    Frame();  // destroyed during Update, removed at the end of this frame
    EXPECT_FALSE(handle);
    EXPECT_FALSE(compHandle);
    EXPECT_EQ(handle, nullptr);
}

TEST_F(Lifecycle, DelayedDestroyCountsGameTime) {
    GameObject* go = engine.CreateGameObject("Later");
    Ref<GameObject> h(go);
    engine.Destroy(go, 0.1f);
    for (int i = 0; i < 4; ++i) Frame();  // 0.08 s
    EXPECT_TRUE(h);
    engine.SetTimeScale(0);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(h) << "time scale 0 stops the clock";
    engine.SetTimeScale(1);
    // The fifth counted frame brings game time to 5 * 0.02 = 0.1 s, which meets the delay. Had the
    // ten stopped frames counted, the clock would have passed 0.1 s long before.
    Frame();
    EXPECT_FALSE(h);
}

TEST_F(Lifecycle, DestroyingAParentTakesItsChildren) {
    GameObject* parent = engine.CreateGameObject("P");
    GameObject* child = engine.CreateGameObject("C", parent->transform());
    child->AddComponent<Recorder>()->tag = "c";
    Ref<GameObject> ch(child);
    engine.Destroy(parent);
    Frame();
    EXPECT_FALSE(ch);
    // The only Recorder sits on the child, so this entry proves that the child got its own
    // OnDestroy although just the parent was passed to Destroy.
    EXPECT_EQ(Calls().back(), "c:OnDestroy");
}

TEST_F(Lifecycle, ManySiblingsDestroyedInOneFrameLeaveTheSurvivorsInOrder) {
    // A field drops its markers in one frame; some of their parents may go in the same frame.
    GameObject* field = engine.CreateGameObject("Field");
    std::vector<GameObject*> kids;
    for (int i = 0; i < 10; ++i)
        kids.push_back(engine.CreateGameObject(std::to_string(i), field->transform()));
    GameObject* grandchild = engine.CreateGameObject("G", kids[4]->transform());
    Ref<GameObject> g(grandchild);
    for (int i : {0, 2, 4, 6, 8}) engine.Destroy(kids[static_cast<std::size_t>(i)]);
    // The grandchild is now due to go twice, by this request and through kids[4]. The engine must
    // cope with whichever removal comes second.
    engine.Destroy(grandchild);  // with its parent, in the same frame
    Frame();
    ASSERT_EQ(field->transform()->childCount(), 5);
    // The even names are gone, so the child at index i carries the odd name 2 * i + 1: index 0 is
    // "1" and index 4 is "9".
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(field->transform()->GetChild(i)->gameObject()->name(), std::to_string(2 * i + 1));
    EXPECT_FALSE(g);
    engine.Destroy(field);
    Frame();
    EXPECT_EQ(engine.Find("Field"), nullptr);
}

TEST_F(Lifecycle, SiblingsLeavingOneAtATimeKeepTheRestInOrder) {
    // Plants leave a large field one or two a frame, from anywhere in it, while others are
    // moved away or to another place in the list; every way of reading the children agrees
    // with a plain list kept beside it.
    GameObject* field = engine.CreateGameObject("Field");
    GameObject* elsewhere = engine.CreateGameObject("Elsewhere");
    std::vector<GameObject*> model;
    for (int i = 0; i < 200; ++i)
        model.push_back(engine.CreateGameObject(std::to_string(i), field->transform()));
    // A fixed start value gives the same sequence of moves in each run, so a failing round can be
    // repeated.
    std::uint32_t rnd = 7;
    auto next = [&](std::size_t n) {
        rnd = rnd * 1664525u + 1013904223u;
        // The lowest bits of such a generator repeat quickly, so eight are dropped before the
        // remainder is taken. The first call gives 4006077 % 200 = 77, so round 0 destroys child
        // 77. n must not be zero, which the loop's size limit ensures.
        return static_cast<std::size_t>(rnd >> 8) % n;
    };
    auto check = [&](int round) {
        Transform* t = field->transform();
        ASSERT_EQ(t->childCount(), static_cast<int>(model.size())) << "round " << round;
        std::vector<GameObject*> walked;
        for (Transform* c : t->children()) walked.push_back(c->gameObject());
        ASSERT_EQ(walked, model) << "round " << round;
        // The walk above has compared the full order; the lookups in both directions, index to
        // child and child to index, are sampled at every seventh place.
        for (std::size_t i = 0; i < model.size(); i += 7) {
            EXPECT_EQ(t->GetChild(static_cast<int>(i)), model[i]->transform()) << "round " << round;
            EXPECT_EQ(model[i]->transform()->GetSiblingIndex(), static_cast<int>(i)) << "round " << round;
        }
        if (!model.empty()) {
            // Names are unique within the field, so a search by name has just one right answer,
            // here the last child.
            EXPECT_EQ(t->Find(model.back()->name()), model.back()->transform());
        }
    };
    // Five rounds take away four children, because the move in case 3 keeps the count. From 200
    // that makes 246 rounds before three are left.
    for (int round = 0; model.size() > 3; ++round) {
        std::size_t k = next(model.size());
        switch (round % 5) {
            case 0:
            case 1:  // cut: leaves at the end of the frame
                // The model drops the child now and the engine at the end of the frame. They agree
                // again by the time check() runs, after Frame().
                engine.Destroy(model[k]);
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(k));
                break;
            case 2:  // carried off to another parent
                model[k]->transform()->SetParent(elsewhere->transform());
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(k));
                break;
            case 3: {  // moved within the list
                // `to` is drawn from the size before the erase, so it can equal the shortened
                // list's size. With 10 children and to = 9, the insert goes at the end of the
                // remaining 9, which is valid, and the child ends at index 9.
                std::size_t to = next(model.size());
                GameObject* go = model[k];
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(k));
                model.insert(model.begin() + static_cast<std::ptrdiff_t>(to), go);
                go->transform()->SetSiblingIndex(static_cast<int>(to));
                break;
            }
            default:  // removed at once
                // The pointer is dead after this call. The erase below only removes it from the
                // model and never follows it.
                engine.DestroyImmediate(model[k]);
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(k));
                break;
        }
        Frame();
        check(round);
        // A failed ASSERT inside the lambda leaves only the lambda, so the test has to stop itself
        // here.
        if (HasFatalFailure()) return;
    }
    GameObject* late = engine.CreateGameObject("late", field->transform());
    model.push_back(late);
    // No frame runs first: a new child must be countable and last in order as soon as it is
    // created. The -1 marks this check in failure messages.
    check(-1);
}

TEST_F(Lifecycle, StartRunsBeforeFirstUpdateEvenWhenCreatedMidFrame) {
    class Spawner final : public Component {
    public:
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            Engine::Get().CreateGameObject("Late")->AddComponent<Recorder>();
        }
    };
    engine.CreateGameObject("S")->AddComponent<Spawner>();
    Frame();
    // An object created during Update wakes at once but gets nothing more in that frame, not even
    // LateUpdate. Its Start opens the next frame.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    Frame();
    EXPECT_EQ(Calls()[2], "r:Start");
    EXPECT_EQ(Calls()[3], "r:FixedUpdate");
}

TEST_F(Lifecycle, InstantiateCopiesFieldsAndRemapsReferencesInsideTheTree) {
    GameObject* live = engine.CreateGameObject("Root");
    GameObject* outside = engine.CreateGameObject("Outside");
    GameObject* child = engine.CreateGameObject("Child", live->transform());
    auto* rec = child->AddComponent<Recorder>();
    rec->counter = 7;
    rec->target = Ref<GameObject>(outside);
    auto* link = live->AddComponent<Linker>();
    // This reference points down the tree to a component rather than an object, so remapping must
    // match components of the copy as well.
    link->recorder = Ref<Recorder>(rec);
    link->objects = {Ref<GameObject>(child), Ref<GameObject>(outside)};
    link->offset = {1, 2, 3};
    link->side = Linker::Side::Right;

    GameObject* copy = engine.Instantiate(live);
    auto* l2 = copy->GetComponent<Linker>();
    GameObject* child2 = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(l2->recorder.Get(), child2->GetComponent<Recorder>()) << "inside the tree: remapped";
    EXPECT_EQ(l2->objects[0].Get(), child2);
    EXPECT_EQ(l2->objects[1].Get(), outside) << "outside the tree: kept";
    EXPECT_EQ(child2->GetComponent<Recorder>()->target.Get(), outside);
    EXPECT_EQ(child2->GetComponent<Recorder>()->counter, 7);
    EXPECT_EQ(l2->offset, (Vec3{1, 2, 3}));
    EXPECT_EQ(l2->side, Linker::Side::Right) << "an enum field is copied as its value";
}

TEST_F(Lifecycle, DontDestroyOnLoadSurvivesASceneChange) {
    GameObject* kept = engine.CreateGameObject("Kept");
    GameObject* gone = engine.CreateGameObject("Gone");
    engine.DontDestroyOnLoad(kept);
    Ref<GameObject> k(kept), g(gone);
    Resources::SetOverlayDir(HI_TEST_DATA_DIR);
    engine.LoadScene("Empty");
    // The overlay is set by a static call, not on the engine, so a new fixture would not undo it
    // for later tests.
    Resources::SetOverlayDir({});
    EXPECT_TRUE(k);
    EXPECT_FALSE(g);
    EXPECT_EQ(engine.ActiveSceneName(), "Empty");
}

TEST_F(Lifecycle, HeldSceneActivationWaitsUntilAllowed) {
    Resources::SetOverlayDir(HI_TEST_DATA_DIR);
    auto op = engine.LoadSceneAsync("Empty");
    // The hold has to be set before the first frame, since loading advances inside Frame().
    op->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(engine.ActiveSceneName(), "Empty");
    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.ActiveSceneName(), "Empty");
    EXPECT_NE(engine.Find("Marker"), nullptr);
    Resources::SetOverlayDir({});
}

// Behind a loading screen a scene costs two short frames: its file read in one, its objects
// built in the next; a damaged file is reported in the first.
TEST_F(Lifecycle, AHeldSceneIsReadInOneFrameAndBuiltInTheNext) {
    Resources::SetOverlayDir(HI_TEST_DATA_DIR);
    auto op = engine.LoadSceneAsync("Empty");
    op->allowSceneActivation = false;
    Frame();
    // Reading counts for half of the 0.9 that a held load can reach; the rest comes when the
    // objects are built.
    EXPECT_FLOAT_EQ(op->progress, 0.45f) << "read and parsed";
    Frame();
    EXPECT_FLOAT_EQ(op->progress, 0.9f) << "built, waiting for leave";
    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(engine.Find("Marker"), nullptr);

    TempDir overlay;
    std::filesystem::create_directories(overlay.path() / "scenes");
    // The JSON breaks off inside an object. The stream is a temporary, so it is flushed and closed
    // at the end of this statement, before the load reads the file.
    std::ofstream(overlay.path() / "scenes" / "Torn.json") << R"({"objects": [{"name": )";
    Resources::SetOverlayDir(overlay.path());
    auto torn = engine.LoadSceneAsync("Torn");
    torn->allowSceneActivation = false;
    Frame();
    // The hold delays only activation: a failed load is done at once, without waiting for
    // permission.
    EXPECT_TRUE(torn->isDone);
    EXPECT_NE(engine.fatalError().find("Torn.json"), std::string::npos) << engine.fatalError();
    EXPECT_EQ(engine.ActiveSceneName(), "Empty") << "the loaded scene stays";
    Resources::SetOverlayDir({});
}

TEST_F(Lifecycle, ManyComponentsKeepTheirOrderThroughRemovalAdditionAndCopies) {
    // More components than an object keeps inline, some removed from the middle, more added.
    GameObject* go = engine.CreateGameObject("Busy");
    // Handles rather than plain pointers, so that components removed below can still be asked
    // about.
    std::vector<Ref<Recorder>> made;
    for (int i = 0; i < 7; ++i) {
        auto* r = go->AddComponent<Recorder>();
        r->tag = std::to_string(i);
        made.emplace_back(r);
    }
    auto tags = [](const GameObject* g) {
        std::string out;
        for (Recorder* r : g->GetComponents<Recorder>()) out += r->tag;
        return out;
    };
    // Destroys single components; the object and the rest of its components stay.
    engine.Destroy(made[1].Get());
    engine.Destroy(made[4].Get());
    Frame();
    EXPECT_FALSE(made[1]);
    EXPECT_FALSE(made[4]);
    EXPECT_TRUE(made[6]);
    go->AddComponent<Recorder>()->tag = "7";
    // Tags 0 to 6 without 1 and 4, then the newcomer at the end: the gaps close up and are not
    // refilled.
    EXPECT_EQ(tags(go), "023567");
    EXPECT_EQ(go->components()[0].get(), go->transform()) << "the transform stays first";
    GameObject* copy = engine.Instantiate(go);
    EXPECT_EQ(tags(copy), "023567");

    // The transform's handle turns null with its object.
    Ref<Transform> t = go->transform();
    engine.Destroy(go);
    EXPECT_TRUE(t);
    Frame();
    EXPECT_FALSE(t);
}

TEST_F(Lifecycle, FindObjectOfTypeSeesOnlyActiveObjects) {
    GameObject* a = engine.CreateGameObject("A");
    auto* ra = a->AddComponent<Recorder>();
    a->SetActive(false);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
    a->SetActive(true);
    // The same pointer comes back, so switching an object off and on keeps its component rather
    // than making a new one.
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), ra);
}

}  // namespace
}  // namespace hi::test
