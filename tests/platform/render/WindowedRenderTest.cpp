// The OpenGL backend in this very process, inside a virtual display: the launcher test re-runs
// this test program under xvfb-run with only the windowed cases; elsewhere they skip.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "VirtualDisplay.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"
#include "support/RunHarvester.h"

namespace hi::test {
namespace {

// Opens a real window, draws small scenes and UI lists through OpenGL and compares the pixels read
// back. The launcher at the end starts this same program again in a virtual display with this
// environment variable set; without it the windowed cases skip. In the child, SetUp builds window,
// engine and renderer in that order, a case fills the scene or the frame's 2D list, and DrawFrame
// runs a frame and keeps its pixels for At. Each case runs once per kind of context.
constexpr const char* kWindowedFlag = "HI_WINDOWED_TESTS";

struct Rgba {
    int r, g, b;
};

// The parameter: an OpenGL ES 3.0 context (the phone's) instead of desktop 3.3 core.
class WindowedRender : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (!std::getenv(kWindowedFlag))
            GTEST_SKIP() << "run by Screenshot.WindowedCasesPassUnderAVirtualDisplay";
        Material::UnloadAll();
        // Two levels up from the test data and into assets: with data in root/tests/data this is
        // root/assets. The overlay set next adds the test's own files, such as TestRed.
        Resources::SetBaseDir(std::filesystem::path(HI_TEST_DATA_DIR).parent_path().parent_path() / "assets");
        Resources::SetOverlayDir(HI_TEST_DATA_DIR);
        std::string error;
        WindowSettings settings;
        settings.openGlEs = GetParam();
        window = Window::Open(settings, error);
        ASSERT_NE(window, nullptr) << error;
        // Fails rather than letting a case run on the other kind of context under the wrong name.
        ASSERT_EQ(window->isOpenGlEs(), GetParam());
        engine = std::make_unique<Engine>();
        auto r = window->CreateRenderer(error);
        ASSERT_NE(r, nullptr) << error;
        // The engine takes ownership; the plain pointer is valid only until TearDown resets the
        // engine.
        renderer = &engine->AddModule(std::move(r));
        GameObject* cam = engine->CreateGameObject("Camera");
        cam->transform()->SetPosition({0, 0, -5});
        // The blue background serves as the sign for "nothing drawn here" in the probes below.
        cam->AddComponent<Camera>()->backgroundColor = {0, 0, 1, 1};
        engine->CreateGameObject("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({0, 0, 0});
    }
    void TearDown() override {
        // The list is global and its quads may point to textures local to a case, which are gone
        // by now. TearDown also runs after a skipped SetUp, when window and engine are null and
        // the resets do nothing.
        FrameDrawList2D().Clear();
        // The renderer lives in the engine but was made by the window, so the engine has to go
        // first, while the window is still there.
        engine.reset();
        window.reset();
        Resources::SetOverlayDir({});
        Material::UnloadAll();
    }
    void DrawFrame() {
        engine->Frame(1.0 / 60);
        // Read before the swap, because the back buffer's contents are undefined after it.
        ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
        window->SwapBuffers();
    }
    Rgba At(int x, int y) const {
        // Four bytes a pixel, rows from the top down, as in the UI's coordinates. With w = 540,
        // pixel (50, 50) starts at (50 * 540 + 50) * 4 = 108200. The alpha byte is left out.
        std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    Renderer* renderer = nullptr;
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
};

TEST_P(WindowedRender, ASharedMaterialChangeShowsOnEveryObjectUsingItNextFrame) {
    for (float x : {-1.0f, 1.0f}) {
        GameObject* go = engine->CreateGameObject("Box");
        go->transform()->SetPosition({x, 0, 0});
        go->AddComponent<MeshRenderer>()->SetMeshName("box");
        go->GetComponent<MeshRenderer>()->SetMaterialName("TestRed");
        go->GetComponent<MeshRenderer>()->SetCastShadows(false);
    }
    DrawFrame();
    // The light shines along +z, straight onto the faces turned to the camera.
    int left = w / 2 - w / 5, right = w / 2 + w / 5, mid = h / 2;
    EXPECT_GT(At(left, mid).r, 200);
    EXPECT_LT(At(left, mid).b, 60);
    EXPECT_GT(At(right, mid).r, 200);
    EXPECT_GT(At(w / 2, 5).b, 240) << "background between and around";

    // Neither box is touched, only the material they both name. The low red checked afterwards
    // shows the old colour has been replaced, not mixed with the new one.
    Material::Find("TestRed")->SetColor("_Color", {0, 1, 0, 1});
    DrawFrame();
    EXPECT_GT(At(left, mid).g, 200);
    EXPECT_LT(At(left, mid).r, 60);
    EXPECT_GT(At(right, mid).g, 200);
}

TEST_P(WindowedRender, TheUiListIsDrawnOverTheSceneWithTexturesGreyAndClipsThenCleared) {
    Texture2D tex;
    tex.width = tex.height = 2;
    tex.rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};  // red row over green row
    // The reference stays good across DrawFrame: the renderer empties this list but does not
    // replace it, so the case can go on pushing to it.
    auto& list = FrameDrawList2D().quads;
    list.push_back({{0, 0}, {100, 100}, {0, 0}, {1, 1}, nullptr, {1, 1, 0, 1}});
    list.push_back({{100, 0}, {200, 100}, {0, 0}, {1, 1}, &tex, {1, 1, 1, 1}});
    Quad2D grey{{200, 0}, {300, 100}, {0, 0}, {1, 1}, &tex, {1, 1, 1, 1}};
    // Grey weighs the channels by brightness, not evenly: pure red gives 0.299 * 255 = 76 and pure
    // green 0.587 * 255 = 150, the two greys expected below.
    grey.grey = true;
    list.push_back(grey);
    Quad2D clipped{{0, 200}, {300, 300}};
    clipped.color = {1, 1, 1, 1};
    clipped.clipMin = {0, 200};
    clipped.clipMax = {150, 300};
    list.push_back(clipped);
    DrawFrame();

    // The texture's two rows are stretched over 100 pixels, with centres at 25 and 75. Probes at
    // 10 and 90 keep clear of any blending between them.
    struct Probe {
        const char* what;
        int x, y;
        Rgba expected;
    } probes[] = {
        {"plain yellow quad", 50, 50, {255, 255, 0}}, {"texture top row", 150, 10, {255, 0, 0}},
        {"texture bottom row", 150, 90, {0, 255, 0}}, {"grey top", 250, 10, {76, 76, 76}},
        {"grey bottom", 250, 90, {150, 150, 150}},    {"inside the clip", 100, 250, {255, 255, 255}},
        {"outside the clip", 250, 250, {0, 0, 255}},
    };
    for (const auto& p : probes) {
        Rgba c = At(p.x, p.y);
        EXPECT_NEAR(c.r, p.expected.r, 8) << p.what;
        EXPECT_NEAR(c.g, p.expected.g, 8) << p.what;
        EXPECT_NEAR(c.b, p.expected.b, 8) << p.what;
    }
    EXPECT_TRUE(FrameDrawList2D().quads.empty()) << "drawn, then cleared for the next frame";
    EXPECT_EQ(renderer->stats().quads2D, 4);

    tex.rgba = std::vector<std::uint8_t>(16, 255);
    // The pixels changed in place behind the same pointer, so the raised version is what tells the
    // renderer to upload them again. Green at the probe was 0 before.
    ++tex.version;
    list.push_back({{100, 0}, {200, 100}, {0, 0}, {1, 1}, &tex, {1, 1, 1, 1}});
    DrawFrame();
    EXPECT_GT(At(150, 10).g, 245) << "a new version is uploaded again";
}

TEST_P(WindowedRender, InvisibleQuadsAndWhatAnOpaqueWholeWindowLayerHidesAreNotDrawn) {
    GameObject* go = engine->CreateGameObject("Box");
    go->AddComponent<MeshRenderer>()->SetMeshName("box");
    go->GetComponent<MeshRenderer>()->SetMaterialName("TestRed");
    go->GetComponent<MeshRenderer>()->SetCastShadows(false);
    Texture2D tex;
    tex.width = tex.height = 1;
    tex.rgba = {0, 255, 0, 255};
    auto& list = FrameDrawList2D().quads;
    // Measured in drawable pixels, so that the quad reaches every edge: a layer that left a strip
    // free could not stand in for what lies under it.
    const Vec2 whole{static_cast<float>(window->drawableWidth()),
                     static_cast<float>(window->drawableHeight())};
    // A hit area for the pointer: a textured quad without alpha over everything.
    list.push_back({{0, 0}, whole, {0, 0}, {1, 1}, &tex, {1, 1, 1, 0}});
    list.push_back({{0, 0}, {50, 50}, {0, 0}, {1, 1}, nullptr, {1, 1, 0, 1}});
    DrawFrame();
    EXPECT_GT(At(w / 2, h / 2).r, 200) << "the box shows through the hit area";
    EXPECT_EQ(renderer->stats().drawCalls, 2) << "the box and the yellow quad";

    // A loading screen: an opaque layer over the whole window, and a quad over it.
    list.push_back({{0, 0}, {50, 50}, {0, 0}, {1, 1}, &tex, {1, 1, 1, 1}});
    // Quads are drawn in list order. This one covers the window with an alpha of 1, so the scene
    // and the green quad before it can be left out, while the yellow one after it must stay.
    list.push_back({{0, 0}, whole, {0, 0}, {1, 1}, nullptr, {0.5f, 0.5f, 0.5f, 1}});
    list.push_back({{0, 0}, {50, 50}, {0, 0}, {1, 1}, nullptr, {1, 1, 0, 1}});
    DrawFrame();
    EXPECT_NEAR(At(w / 2, h / 2).r, 128, 8) << "the layer hides the box";
    EXPECT_GT(At(10, 10).g, 200) << "the quad over the layer";
    EXPECT_LT(At(10, 10).b, 60);
    EXPECT_EQ(renderer->stats().drawCalls, 1) << "neither the box nor the green quad under the layer";
}

TEST_P(WindowedRender, AtALowerRenderScaleTheSceneStillFillsTheWindowUnderAFullSizeUi) {
    GameObject* go = engine->CreateGameObject("Box");
    go->AddComponent<MeshRenderer>()->SetMeshName("box");
    go->GetComponent<MeshRenderer>()->SetMaterialName("TestRed");
    // Only the scene's resolution drops. The pixels read back keep the window's size, so the
    // probes use the same coordinates as at full scale.
    renderer->SetQuality({0.5f, true});
    // A one-pixel line of the UI: drawn at the window's own resolution, it stays one pixel.
    FrameDrawList2D().quads.push_back({{0, 20}, {50, 21}, {0, 0}, {1, 1}, nullptr, {1, 1, 0, 1}});
    DrawFrame();
    EXPECT_EQ(w, window->drawableWidth()) << "the frame read back is the window's";
    EXPECT_GT(At(w / 2, h / 2).r, 200) << "the box where the camera looks";
    EXPECT_LT(At(w / 2, h / 2).b, 60);
    EXPECT_GT(At(w / 2, 5).b, 240) << "the background to the window's edges";
    EXPECT_GT(At(w - 2, h - 2).b, 240);
    EXPECT_GT(At(10, 20).g, 240) << "the UI line";
    // Had the UI been drawn at the lower scale and stretched, the line would have spilled into row
    // 19 or 21 or vanished; both neighbours must show pure background.
    EXPECT_GT(At(10, 21).b, 240) << "and not a pixel more";
    EXPECT_GT(At(10, 19).b, 240);
    renderer->SetQuality({});
}

INSTANTIATE_TEST_SUITE_P(Contexts, WindowedRender, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             // These names end each case's full name, and GoogleTest wants them
                             // unique and made of letters, digits or underscores.
                             return p.param ? "Es30" : "Desktop33";
                         });

TEST(Screenshot, WindowedCasesPassUnderAVirtualDisplay) {
    // Keeps the child from starting a child of its own if it is run without the filter.
    if (std::getenv(kWindowedFlag)) GTEST_SKIP() << "already inside";
    if (!HasVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    std::error_code ec;
    // On Linux this link names the running program whatever the working folder. The overload with
    // an error code does not throw; if it fails the path is empty and the checks on the child's
    // run report it.
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::string out;
    // The variable is set through env because xvfb-run expects a program to start, not a shell
    // assignment. The filter matches the "Contexts/" prefix of the windowed cases, which this
    // launcher does not have.
    int status = RunInVirtualDisplay(std::string("env ") + kWindowedFlag + "=1 '" + self.string() +
                                         "' --gtest_filter='*/WindowedRender.*'",
                                     dir.str() + "/out", out);
    EXPECT_EQ(status, 0) << out;
    // Four cases in two contexts make eight. Skipped cases leave the exit code at 0 but do not
    // count as passed, so this line catches a child that tested nothing. Adding or removing a
    // windowed case means changing the number.
    EXPECT_NE(out.find("[  PASSED  ] 8 tests"), std::string::npos) << out;
}

}  // namespace
}  // namespace hi::test
