/*
 * Runs a UI in an engine owned by the test, in a 540 x 960 window. SetUp() installs the UI module,
 * Build() then turns JSON into live, laid-out objects, and each pointer helper injects one state
 * and runs one frame of 1/60 s. Time passes only through such frames, so tests measure it by
 * counting them.
 */
#include "UITestScene.h"

#include <vector>

#include "platform/log/Log.h"

namespace hi::test {

void UITestScene::SetUp() {
    Log::SetConsole(false);
    Input::Reset();
    Input::SetScreenSize({540, 960});
    Resources::SetBaseDir(HI_ASSETS_DIR);
    ui = &UIModule::Install(engine);
}

void UITestScene::TearDown() {
    Input::Reset();
    Log::SetConsole(true);
}

GameObject* UITestScene::Build(const std::string& json) {
    std::vector<GameObject*> roots;
    std::string error;
    bool ok = engine.resources().BuildFromText(json, "test scene", roots, &error);
    EXPECT_TRUE(ok) << error;
    if (!ok || roots.empty()) return nullptr;
    GameObject* first = nullptr;
    for (GameObject* r : roots) {
        // The caller gets the instantiated object, not the root that was parsed.
        GameObject* live = engine.Instantiate(r);
        if (!first) first = live;
    }
    // Lets RectOf() and CenterOf() give usable places before the first frame.
    ui->Layout();
    return first;
}

RectTransform* UITestScene::RectOf(const std::string& path) const {
    GameObject* go = engine.Find(path);
    EXPECT_NE(go, nullptr) << path;
    return go ? go->GetComponent<RectTransform>() : nullptr;
}

Vec2 UITestScene::CenterOf(const std::string& path) {
    auto r = ui->ScreenRectOf(path);
    EXPECT_TRUE(r.has_value()) << path;
    return r ? r->center() : Vec2{};
}

void UITestScene::Frame() {
    engine.Frame(1.0 / 60.0);
    // Input is closed only after the engine's frame, which still has to see the injected pointer.
    Input::EndFrame();
}

void UITestScene::Resize(Vec2 screen) {
    Input::SetScreenSize(screen);
    Frame();
}

void UITestScene::Press(Vec2 p, int pointer) {
    Input::InjectPointer(pointer, p, true);
    Frame();
}

void UITestScene::MoveTo(Vec2 p, int pointer) {
    Input::InjectPointer(pointer, p, true);
    Frame();
}

void UITestScene::Release(Vec2 p, int pointer) {
    Input::InjectPointer(pointer, p, false);
    Frame();
}

void UITestScene::Tap(const std::string& path) {
    Vec2 c = CenterOf(path);
    Press(c);
    Release(c);
}

}  // namespace hi::test
