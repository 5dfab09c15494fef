// Templates come from JSON files by resource path; malformed files are reported precisely.

#include <gtest/gtest.h>

#include "TestComponents.h"
#include "platform/scene/Resources.h"
#include "support/RunHarvester.h"

namespace hi::test {
namespace {

// Gives each test its own engine, with templates read from the test data folder. The overlay
// folder and the Calls() log are static and outlive a test, so both are set afresh around each
// one.
class Templates : public ::testing::Test {
protected:
    void SetUp() override {
        Calls().clear();
        Resources::SetOverlayDir(HI_TEST_DATA_DIR);
    }
    void TearDown() override { Resources::SetOverlayDir({}); }
    Engine engine;
};

TEST_F(Templates, LoadBuildsTheTreeAndInstantiateMakesItLive) {
    GameObject* proto = engine.resources().Load("Test/Pair");
    ASSERT_NE(proto, nullptr);
    EXPECT_TRUE(proto->isAsset());
    EXPECT_EQ(engine.resources().Load("Test/Pair"), proto) << "loaded once, then cached";
    // Loading builds the objects without running any hook on them; the hooks come with
    // Instantiate, as the list at the end shows.
    EXPECT_TRUE(Calls().empty());

    GameObject* live = engine.Instantiate(proto);
    auto* link = live->GetComponent<Linker>();
    ASSERT_NE(link, nullptr);
    GameObject* child = live->transform()->Find("Child")->gameObject();
    EXPECT_EQ(child->layer(), 6);
    // References inside the copied tree are remapped: recorder and objects[0] must lead to the
    // live child, not to the template's own child.
    EXPECT_EQ(link->recorder.Get(), child->GetComponent<Recorder>());
    EXPECT_EQ(link->objects[0].Get(), child);
    EXPECT_EQ(link->objects[1].Get(), engine.resources().Load("Test/Leaf"))
        << "asset references stay on the template";
    EXPECT_EQ(child->GetComponent<Recorder>()->counter, 3);
    ASSERT_NE(live->transform()->Find("NestedLeaf"), nullptr);
    EXPECT_EQ(live->transform()->Find("NestedLeaf")->localPosition(), (Vec3{5, 0, 0}));
    // The list is exact: each object gets Awake and then OnEnable before the next object starts,
    // and Start is absent because no frame has run yet.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"child:Awake", "child:OnEnable", "leaf:Awake", "leaf:OnEnable"}));
}

TEST_F(Templates, AMissingPathGivesNull) {
    std::string error;
    EXPECT_EQ(engine.resources().TryLoad("Test/Nothing", &error), nullptr);
    // The empty message tells a missing file apart from a malformed one, which also gives null.
    EXPECT_TRUE(error.empty());
    // A path that climbs out of the folder gives null as well, and TryLoad leaves the engine's
    // fatal error unset.
    EXPECT_EQ(engine.resources().TryLoad("../etc/passwd", &error), nullptr);
    EXPECT_TRUE(engine.fatalError().empty());
}

TEST_F(Templates, MalformedFilesNameTheFileThePlaceAndWhatWasExpected) {
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"Test/BadSyntax", "BadSyntax.json:4:33: not valid JSON"},
        {"Test/BadField", "at /components/0/counter: expected an integer"},
        {"Test/UnknownType", "at /components/0/type: unknown component type \"NoSuchComponent\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(engine.resources().TryLoad(c.path, &error), nullptr) << c.path;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.path << " gave: " << error;
    }
    // Load goes further than TryLoad on the same bad file: the failure also lands in the engine's
    // fatal error.
    engine.resources().Load("Test/BadField");
    EXPECT_NE(engine.fatalError().find("BadField.json"), std::string::npos);
}

// Content text that would crash a parser or overflow the stack is a message like any other.
TEST_F(Templates, HostileContentIsReportedNotFatal) {
    // 1e400 overflows a double, so the parser reports column 26, where the number begins; 1e300
    // parses and is refused by the position check instead. 4294967296 is 2^32 and would turn into
    // 0 if cut to 32 bits. 3.0 counts as an integer, so its row expects success.
    struct Case {
        std::string text;
        const char* expected;
    } cases[] = {
        {R"({"objects":[{"position":[1e400,0,0]}]})", "x.json:1:26: not valid JSON: number overflow"},
        {R"({"objects":[{"position":[1e300,0,0]}]})", "at /objects/0/position: expected [x, y, z]"},
        {R"({"objects":[{"layer":4294967296}]})", "at /objects/0/layer: expected an integer from 0 to 31"},
        {R"({"objects":[{"layer":3.0}]})", ""},
        {"{\"objects\":[" + std::string(150000, '[') + std::string(150000, ']') + "]}",
         "nested deeper than 64"},
    };
    for (const auto& c : cases) {
        std::vector<GameObject*> roots;
        std::string error;
        bool built = engine.resources().BuildFromText(c.text, "x.json", roots, &error);
        // An empty expected text means the build must succeed. Searching for an empty text matches
        // any message, so this check alone decides such a row.
        EXPECT_EQ(built, *c.expected == '\0') << c.text.substr(0, 60) << ": " << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text.substr(0, 60) << " gave: " << error;
        for (GameObject* r : roots) engine.DestroyImmediate(r);
    }
}

// A template that failed is reported from memory afterwards, not read again for every object
// that uses it (an island has thousands of plants).
TEST_F(Templates, ABadTemplateIsReadOnceAndReportedOnce) {
    TempDir overlay;
    Resources::SetOverlayDir(overlay.path());
    WriteFile(overlay.path() / "Plant.json", "{\"components\": [{\"type\": 1e400}]}");
    std::string first, second;
    EXPECT_EQ(engine.resources().TryLoad("Plant", &first), nullptr);
    WriteFile(overlay.path() / "Plant.json", "{}");  // mended on disk: this run still knows it failed
    EXPECT_EQ(engine.resources().TryLoad("Plant", &second), nullptr);
    // A fresh read of {} could not complain about 1e400, so equal messages show that the second
    // one came from memory.
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("Plant.json:1:"), std::string::npos) << first;
}

}  // namespace
}  // namespace hi::test
