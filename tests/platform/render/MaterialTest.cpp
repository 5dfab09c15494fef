// Materials are shared by name: a change made through one renderer's material is seen by
// every renderer naming it, and objects sharing mesh and material cost one draw.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"

namespace hi::test {
namespace {

// Checks that materials are looked up by name and shared, and that a frame draws just what it
// should in as few calls as it can. The lookup cases ask Material and Shader directly. The drawing
// cases add a null renderer to the fixture's engine, spawn objects under a camera that looks down,
// run engine.Frame and then read the renderer's stats, which describe the frame just run.
// Materials, the overlay folder, shader globals, the see-through point and the shadow switch are
// static state that outlives an engine, so the fixture or the case itself has to put them back.
class Materials : public ::testing::Test {
protected:
    void SetUp() override {
        // Materials live in a store shared by the whole process. The first case below leaves
        // TestRed blue, and without this a later case would find that colour instead of the
        // file's.
        Material::UnloadAll();
        Resources::SetOverlayDir(HI_TEST_DATA_DIR);
    }
    void TearDown() override {
        Resources::SetOverlayDir({});
        Material::UnloadAll();
    }
    // A camera high above the origin looking down on a 100 x 100 square.
    void AddCamera() {
        GameObject* cam = engine.CreateGameObject("Camera");
        cam->transform()->SetPosition({0, 100, 0});
        cam->transform()->SetEulerAngles({90, 0, 0});
        // A view 90 degrees tall reaches as far from its centre as it is deep: 100 units along z
        // at the ground. The width follows the 540 x 960 screen, so sideways it reaches 100 * 540
        // / 960 = 56 units along x.
        cam->AddComponent<Camera>()->fieldOfView = 90;
    }
    MeshRenderer* Spawn(const char* mesh, const char* material, Vec3 at = {}) {
        // Each call makes an object of its own, so two spawned things have nothing in common but
        // the mesh and material names they are given.
        GameObject* go = engine.CreateGameObject("Thing");
        go->transform()->SetPosition(at);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetMeshName(mesh);
        r->SetMaterialName(material);
        return r;
    }
    Engine engine;
};

TEST_F(Materials, AFileDefinesShaderAndPropertiesAndEveryUserSharesIt) {
    MeshRenderer* a = Spawn("box", "TestRed");
    MeshRenderer* b = Spawn("sphere", "TestRed");
    ASSERT_NE(a->sharedMaterial(), nullptr);
    // Comparing pointers, not colours, proves one shared object: two equal copies would pass a
    // check by value and then drift apart at the first change. The meshes differ to show that
    // sharing hangs on the material's name alone.
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    EXPECT_EQ(a->sharedMaterial()->shader(), "lit");
    EXPECT_EQ(a->sharedMaterial()->GetColor("_Color"), (Color{1, 0.1f, 0.1f, 1}));

    Material::Find("TestRed")->SetColor("_Color", Color{0, 0, 1, 1});
    EXPECT_EQ(a->sharedMaterial()->GetColor("_Color"), (Color{0, 0, 1, 1}));
    EXPECT_EQ(b->sharedMaterial()->GetColor("_Color"), (Color{0, 0, 1, 1}));
}

TEST_F(Materials, CodeMadeMaterialsAndMissingNames) {
    // Asked before the material exists on purpose: a failed lookup must not be remembered, or the
    // Find after Create would still give null.
    EXPECT_EQ(Material::Find("NoSuchMaterial"), nullptr);
    Material* made = Material::Create("NoSuchMaterial", "grass");
    EXPECT_EQ(Material::Find("NoSuchMaterial"), made)
        << "a material made in code is found by name afterwards";
    // The second Create asks for another shader, yet the same object comes back and still reads
    // "grass" below: for an existing name the shader argument has no effect.
    EXPECT_EQ(Material::Create("NoSuchMaterial", "lit"), made) << "creating an existing name returns it";
    EXPECT_EQ(made->shader(), "grass");
    EXPECT_EQ(made->GetColor("_Color"), (Color{1, 1, 1, 1})) << "an absent colour reads white";
    made->SetFloat("_Gloss", 0.25f);
    EXPECT_FLOAT_EQ(made->GetFloat("_Gloss"), 0.25f);
    EXPECT_TRUE(made->HasProperty("_Gloss"));
}

TEST_F(Materials, GlobalsAreKeptByNameAndArraysKeepTheirTail) {
    // The globals are static and not touched by the fixture, so the case clears them both before
    // it starts and when it ends.
    Shader::ClearGlobals();
    Shader::SetGlobalFloat("_EffectRadius", 2);
    Shader::SetGlobalVector("_ObstaclePosition", {1, 2, 3, 0});
    std::vector<Vec4> four(4, Vec4{9, 9, 9, 9});
    Shader::SetGlobalVectorArray("_ObstaclePositions", four);
    // Two values written over four replace the front only: the array reads 1, 1, 9, 9 afterwards
    // and keeps its size of four.
    std::vector<Vec4> two(2, Vec4{1, 1, 1, 1});
    Shader::SetGlobalVectorArray("_ObstaclePositions", two);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_EffectRadius"), 2);
    EXPECT_EQ(Shader::GetGlobalVector("_ObstaclePosition"), (Vec4{1, 2, 3, 0}));
    auto arr = Shader::GetGlobalVectorArray("_ObstaclePositions");
    ASSERT_EQ(arr.size(), 4u);
    EXPECT_EQ(arr[1], (Vec4{1, 1, 1, 1}));
    EXPECT_EQ(arr[3], (Vec4{9, 9, 9, 9}));
    Shader::ClearGlobals();
}

TEST_F(Materials, DrawCallsDoNotGrowWithTheNumberOfObjects) {
    Renderer& renderer = engine.AddModule(Renderer::CreateNull());
    AddCamera();
    auto callsWith = [&](int perKind) {
        for (int i = 0; i < perKind; ++i) {
            // Rows of 25 along x, two units apart in z, with the three kinds half a unit from each
            // other. 500 per kind make 20 rows, up to x = 24 and z = 39, well inside the view, so
            // culling takes nothing from the expected counts.
            float x = static_cast<float>(i % 25), z = static_cast<float>(i / 25) * 2;
            Spawn("box", "TestRed", {x, 0, z});
            Spawn("cone", "TestRed", {x, 0, z + 0.5f});
            Spawn("cone", "TestGround", {x, 0, z + 1});
        }
        engine.Frame(1.0 / 60);
        // The lambda returns by value, so each result is a snapshot that later frames do not
        // alter.
        return renderer.stats();
    };
    RenderStats few = callsWith(3);
    EXPECT_EQ(few.batches, 3) << "one batch per mesh and material";
    EXPECT_EQ(few.instances, 9);
    EXPECT_EQ(few.coarse, 0);
    // The rows reach far enough from the camera for cones drawn a few pixels wide: those take
    // the cone's coarse shape, one more batch for each of the two materials, however many.
    RenderStats many = callsWith(500);
    EXPECT_EQ(many.batches, 5);
    // Objects of earlier calls stay in the scene: 3 + 500 per kind here and 1003 after the next
    // call. New ones stand exactly where old ones are, and each still counts as an instance.
    EXPECT_EQ(many.instances, 3 * 503);
    EXPECT_GT(many.coarse, 0);
    RenderStats more = callsWith(500);
    EXPECT_EQ(more.batches, 5);
    EXPECT_EQ(more.instances, 3 * 1003);
    // Instances went from 1509 to 3009 while the calls stayed equal, which is the promise being
    // tested.
    EXPECT_EQ(more.drawCalls, many.drawCalls);
}

TEST_F(Materials, RoundShapesDrawnAFewPixelsWideTakeTheirCoarseMesh) {
    Renderer& renderer = engine.AddModule(Renderer::CreateNull());
    AddCamera();  // 100 above the ground, looking down, 90 degrees tall: 480 pixels a unit at 1
    MeshRenderer* r = Spawn("sphere", "TestRed");
    // The rows pin the switch between 2.8 pixels of radius, drawn coarse, and 4.2, drawn in full.
    // Size and distance both count: scale 0.1 at height 95 is only 5 from the camera, so 0.087 *
    // 480 / 5 gives about 8 pixels and the full mesh.
    struct Case {
        const char* mesh;
        float height, scale;  // where it stands (the camera at 100) and its size
        int coarse;
    } cases[] = {
        {"sphere", 0, 1, 0},                          // 0.87 across at 100: 4.2 pixels of radius
        {"sphere", 0, 0.5f, 1},                       // 2.1 pixels
        {"sphere", 95, 0.1f, 0},                      // small but near
        {"cone", -50, 1, 1},                          // 2.8 pixels
        {"cylinder", -50, 1, 1}, {"box", -50, 1, 0},  // a box has no coarse shape
        {"cone", 0, 2, 0},
    };
    // One renderer is changed in place for all rows, so the choice of mesh has to be made afresh
    // whenever its shape, place or size changes.
    for (const Case& c : cases) {
        r->SetMeshName(c.mesh);
        r->transform()->SetPosition({0, c.height, 0});
        r->transform()->SetLocalScale(Vec3::One() * c.scale);
        engine.Frame(1.0 / 60);
        EXPECT_EQ(renderer.stats().instances, 1) << c.mesh << " at " << c.height << " scaled " << c.scale;
        EXPECT_EQ(renderer.stats().coarse, c.coarse) << c.mesh << " at " << c.height << " scaled " << c.scale;
    }
    EXPECT_LT(Mesh::Primitive("sphere")->coarse()->indices().size(),
              Mesh::Primitive("sphere")->indices().size() / 2);
}

TEST_F(Materials, DisabledDestroyedAndOffScreenRenderersAreNotDrawn) {
    Renderer& renderer = engine.AddModule(Renderer::CreateNull());
    AddCamera();
    MeshRenderer* a = Spawn("box", "TestRed");
    MeshRenderer* b = Spawn("box", "TestRed");
    MeshRenderer* c = Spawn("box", "TestRed");
    // Two ways of being switched off, the component alone and its whole object, leave only the
    // third box to draw.
    a->SetEnabled(false);
    b->gameObject()->SetActive(false);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(renderer.stats().instances, 1);
    Destroy(c->gameObject());
    engine.Frame(1.0 / 60);
    // The stats read below are those of the second frame after Destroy, so the check also holds if
    // the object is only taken away in the course of the first.
    engine.Frame(1.0 / 60);
    EXPECT_EQ(renderer.stats().instances, 0);
    EXPECT_EQ(renderer.stats().batches, 0);

    // The first box is 100 above the camera, which looks down, and the second lies at x = 150
    // where the view ends at 56.
    MeshRenderer* outside = Spawn("box", "TestRed", {0, 200, 0});
    Spawn("box", "TestRed", {150, 0, 0});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(renderer.stats().instances, 0) << "behind the camera and beside its view";
    outside->transform()->SetPosition({0, 0, 0});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(renderer.stats().instances, 1);
    // Its centre lies beyond the view's edge (x = 56 at this depth), its corners inside.
    outside->transform()->SetPosition({80, 0, 0});
    // A unit box scaled by 60 spans x from 50 to 110. Its lower corners are 130 below the camera,
    // where the view reaches 130 * 540 / 960 = 73, so testing the centre alone would wrongly drop
    // it.
    outside->transform()->SetLocalScale({60, 60, 60});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(renderer.stats().instances, 1) << "a big object reaching into the view is drawn";
}

TEST_F(Materials, ARendererThatFadesInFrontIsSeeThroughOnlyBetweenTheCameraAndTheFocus) {
    // The camera is 100 above the origin, looking down; the focus lies on the ground below it.
    Renderer& renderer = engine.AddModule(Renderer::CreateNull());
    AddCamera();
    struct Case {
        const char* name;
        Vec3 at;
        bool fades;
        bool seen;  // drawn see-through
    } cases[] = {
        {"a house on the sight line", {0, 20, 0}, true, true},
        {"a house beside it", {30, 20, 0}, true, false},
        {"a house beyond the focus", {0, -20, 0}, true, false},
        {"a plain object on the sight line", {0, 20, 0}, false, false},
        {"a house right by the camera, off the sight line", {3.5f, 93, 0}, true, true},
    };
    // The focus is static, shared by all renderers, and stays set until it is cleared after the
    // loop.
    Renderer::SetSeeThroughPoint({0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshRenderer* r = Spawn("box", "TestRed", c.at);
        // The box is now 4 wide. In the last row it spans x from 1.5 to 5.5 and misses the sight
        // line, but at a depth of 7 the view is only about 3.9 wide to each side, so it still
        // covers much of the picture and has to fade.
        r->transform()->SetLocalScale({4, 4, 4});
        r->SetFadesInFront(c.fades);
        engine.Frame(1.0 / 60);
        EXPECT_EQ(renderer.stats().instances, 1) << "drawn either way";
        EXPECT_EQ(renderer.stats().faded, c.seen ? 1 : 0);
        // Each row must start with an empty scene, or the count of one instance would include the
        // box of the row before.
        Destroy(r->gameObject());
        engine.Frame(1.0 / 60);
    }
    // The same place and setting as the first row, which did fade, so that only the missing focus
    // can make the difference.
    MeshRenderer* r = Spawn("box", "TestRed", {0, 20, 0});
    r->SetFadesInFront(true);
    Renderer::ClearSeeThroughPoint();
    engine.Frame(1.0 / 60);
    EXPECT_EQ(renderer.stats().faded, 0) << "no focus, nothing on the sight line fades";
}

TEST_F(Materials, ObjectsGatheredOnceStillShowEveryLaterChange) {
    // What a renderer keeps of an object between frames must not outlive the object's moves
    // (its own or its parent's), mesh, material, shadow setting or mesh contents.
    Renderer& renderer = engine.AddModule(Renderer::CreateNull());
    AddCamera();
    GameObject* holder = engine.CreateGameObject("Holder");
    MeshRenderer* r = Spawn("box", "TestRed");
    r->transform()->SetParent(holder->transform());
    Spawn("box", "TestRed", {5, 0, 0});
    GameObject* filtered = engine.CreateGameObject("Filtered");
    // The mesh starts empty and the test keeps its own pointer to it, so the steps below can fill
    // and empty it without touching the filter or the renderer.
    auto mesh = std::make_shared<Mesh>("late");
    filtered->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    filtered->AddComponent<MeshRenderer>()->SetMaterialName("TestRed");
    auto frame = [&] {
        engine.Frame(1.0 / 60);
        engine.Frame(1.0 / 60);  // the second frame runs on what the first one kept
        return renderer.stats();
    };
    RenderStats base = frame();
    ASSERT_EQ(base.instances, 2) << "an empty mesh is not drawn";
    ASSERT_EQ(base.batches, 1);
    // The steps build on each other: every row starts from the state the one before left, so their
    // order is part of the expected counts.
    struct Step {
        const char* what;
        std::function<void()> change;
        int instances, batches;
    } steps[] = {
        {"parent moved out of view",
         [&] {
             // Only the parent moves, to 400 above the camera and thus behind it. The child's
             // local position stays the same, so watching that alone would miss the move.
             holder->transform()->SetPosition({0, 500, 0});
         },
         1, 1},
        {"parent back", [&] { holder->transform()->SetPosition({}); }, 2, 1},
        {"other mesh", [&] { r->SetMeshName("cone"); }, 2, 2},
        {"other material", [&] { r->SetMaterialName("TestGround"); }, 2, 2},
        {"same batch again", [&] { r->SetMeshName("box"), r->SetMaterialName("TestRed"); }, 2, 1},
        {"mesh filled",
         [&] {
             // The shape comes from the box, but the mesh is another object, so it gets a batch of
             // its own: three instances in two batches.
             mesh->CombineMeshes({{Mesh::Primitive("box"), Mat4{}}});
         },
         3, 2},
        {"mesh emptied", [&] { mesh->Clear(); }, 2, 1},
    };
    for (const Step& st : steps) {
        st.change();
        RenderStats now = frame();
        EXPECT_EQ(now.instances, st.instances) << st.what;
        EXPECT_EQ(now.batches, st.batches) << st.what;
    }
    // Taken after the last step, with two boxes in one batch. Their blobs share one draw call, so
    // switching shadows off saves exactly one, not one per object.
    int withShadows = frame().drawCalls;
    // Shadows forbidden for every renderer reach objects that have not moved.
    MeshRenderer::SetShadowsAllowed(false);
    EXPECT_EQ(frame().drawCalls, withShadows - 1) << "no blobs while shadows are off for all";
    MeshRenderer::SetShadowsAllowed(true);
    EXPECT_EQ(frame().drawCalls, withShadows) << "the blobs come back with shadows allowed";
    r->SetCastShadows(false);
    // The other way to the same result: the global switch is on again, but no enabled renderer
    // casts a shadow any more.
    for (MeshRenderer* other : MeshRenderer::Enabled()) other->SetCastShadows(false);
    EXPECT_EQ(frame().drawCalls, withShadows - 1) << "no blobs, no shadow pass";
}

}  // namespace
}  // namespace hi::test
