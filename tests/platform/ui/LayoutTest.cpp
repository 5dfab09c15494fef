// Where UI elements land on screen: the canvas scale factor, anchors, pivots and sizes, and
// what a window resize keeps.

#include <gtest/gtest.h>

#include "UITestScene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UITree.h"

namespace hi::test {
namespace {

void ExpectRect(const Rect& r, Rect want, const char* what) {
    EXPECT_NEAR(r.min.x, want.min.x, 0.01f) << what;
    EXPECT_NEAR(r.min.y, want.min.y, 0.01f) << what;
    EXPECT_NEAR(r.max.x, want.max.x, 0.01f) << what;
    EXPECT_NEAR(r.max.y, want.max.y, 0.01f) << what;
}

TEST(CanvasScale, BlendsWidthAndHeightRatiosInLogSpace) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{540, 960}, 0.5f, 0.5f},       // the portrait window: both ratios agree
        {{1080, 1920}, 0.0f, 1.0f},     // the reference itself
        {{1080, 1080}, 0.0f, 1.0f},     // width kept
        {{1080, 1080}, 1.0f, 0.5625f},  // height kept
        {{1080, 1080}, 0.5f, 0.75f},    // geometric mean of 1 and 0.5625
        {{2160, 960}, 0.5f, 1.0f},      // sqrt(2 * 0.5)
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, Canvas::kReferenceResolution, c.match), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST(CanvasOrder, TiesOfSortingOrderStayInCreationOrderWhateverTheOrderOfEnabling) {
    Engine engine;
    auto* below = engine.CreateGameObject("Below")->AddComponent<Canvas>();
    auto* above = engine.CreateGameObject("Above")->AddComponent<Canvas>();
    auto* top = engine.CreateGameObject("Top")->AddComponent<Canvas>();
    top->SetSortingOrder(1);
    below->SetEnabled(false);
    below->SetEnabled(true);
    EXPECT_EQ(RootCanvases(), (std::vector<Canvas*>{below, above, top}));
    above->gameObject()->SetActive(false);
    EXPECT_EQ(RootCanvases(), (std::vector<Canvas*>{below, top}));
}

// A HUD-like canvas: a bar stretched along the top, a button pinned to the bottom-right
// corner, a centred panel with a child pinned to the panel's top-left.
const char* kHud =
    R"({"objects": [{"name": "TestCanvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
  "children": [
    {"name": "TopBar", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
        "pivot": [0.5, 1], "sizeDelta": [-40, 200], "anchoredPosition": [0, -20]}]},
    {"name": "Corner", "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
        "pivot": [1, 0], "sizeDelta": [200, 100], "anchoredPosition": [-10, 10]}]},
    {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [600, 400]}],
     "children": [
        {"name": "Badge", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
            "pivot": [0, 1], "sizeDelta": [100, 50], "anchoredPosition": [20, -20]}]}]}
  ]}]})";

class Layout : public UITestScene {};

TEST_F(Layout, AnchorsPlaceElementsAtTwoWindowSizes) {
    Build(kHud);
    struct Expect {
        const char* path;
        Rect at540x960;    // scale 0.5: the canvas is 1080 x 1920 units
        Rect at1080x1080;  // scale 0.75: the canvas is 1440 x 1440 units
    } cases[] = {
        {"TestCanvas/TopBar", {{10, 10}, {530, 110}}, {{15, 15}, {1065, 165}}},
        {"TestCanvas/Corner", {{435, 905}, {535, 955}}, {{922.5f, 997.5f}, {1072.5f, 1072.5f}}},
        {"TestCanvas/Panel", {{120, 380}, {420, 580}}, {{315, 390}, {765, 690}}},
        {"TestCanvas/Panel/Badge", {{130, 390}, {180, 415}}, {{330, 405}, {405, 442.5f}}},
    };
    for (const auto& c : cases) ExpectRect(RectOf(c.path)->ScreenRect(), c.at540x960, c.path);
    Resize({1080, 1080});
    for (const auto& c : cases) ExpectRect(RectOf(c.path)->ScreenRect(), c.at1080x1080, c.path);
    // The authored offsets survive the resize; only the pixels changed.
    EXPECT_EQ(RectOf("TestCanvas/Corner")->anchoredPosition(), (Vec2{-10, 10}));
    EXPECT_EQ(RectOf("TestCanvas/TopBar")->size(), (Vec2{1400, 200}));
}

TEST_F(Layout, ACanvasUnderAMovedParentStillCoversTheWindow) {
    GameObject* manager = engine.CreateGameObject("UIManager");
    manager->transform()->SetLocalPosition({100, -50, 3});
    manager->transform()->SetLocalScale({2, 2, 2});
    std::string hud = kHud;
    GameObject* canvas = Build(hud);
    canvas->transform()->SetParent(manager->transform(), false);
    Frame();
    ExpectRect(engine.Find("UIManager/TestCanvas/Corner")->GetComponent<RectTransform>()->ScreenRect(),
               {{435, 905}, {535, 955}}, "corner");
}

TEST_F(Layout, MovingTheTransformMovesTheRectangleAndItsAnchoredPosition) {
    Build(kHud);
    RectTransform* badge = RectOf("TestCanvas/Panel/Badge");
    // World positions of UI objects are UI-space pixels: y up from the window's bottom.
    Vec3 world = badge->transform()->position();
    EXPECT_NEAR(world.x, 130, 0.01f);
    EXPECT_NEAR(world.y, 960 - 390, 0.01f);
    badge->transform()->SetPosition({world.x + 50, world.y - 25, 0});
    EXPECT_EQ(badge->anchoredPosition(), (Vec2{120, -70})) << "50 px are 100 canvas units at scale 0.5";
    Resize({1080, 1080});
    ExpectRect(badge->ScreenRect(),
               {{315 + 0.75f * 120, 390 + 0.75f * 70}, {315 + 0.75f * 220, 390 + 0.75f * 120}}, "badge");
}

TEST_F(Layout, ResizingAParentCarriesItsAnchoredChildren) {
    Build(kHud);
    RectTransform* panel = RectOf("TestCanvas/Panel");
    panel->SetSizeDelta({800, 600});
    ExpectRect(RectOf("TestCanvas/Panel/Badge")->ScreenRect(), {{80, 340}, {130, 365}},
               "badge follows the panel's corner");
    panel->SetPivot({0, 0});
    // The pivot (its bottom-left corner now) stays on the canvas centre.
    ExpectRect(panel->ScreenRect(), {{270, 180}, {670, 480}}, "pivot moved, anchoredPosition kept");
}

TEST_F(Layout, CopiesOfAnElementKeepItsPlaceAndCanBeMovedBeforeTheyShow) {
    Build(kHud);
    GameObject* badge = Find("TestCanvas/Panel/Badge");
    badge->SetActive(false);
    GameObject* copy = engine.Instantiate(badge, badge->transform()->parent());
    auto* rt = copy->GetComponent<RectTransform>();
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{20, -20}));
    copy->transform()->SetLocalPosition({10, 20, 0});  // as an effect scatters its copies
    copy->SetActive(true);
    Frame();
    EXPECT_EQ(copy->transform()->localPosition(), (Vec3{10, 20, 0})) << "activation must not put it back";
}

TEST_F(Layout, AnEntryTemplatePutUnderAListSitsAtItsAnchorsThere) {
    Build(kHud);
    std::vector<GameObject*> roots;
    std::string error;
    ASSERT_TRUE(engine.resources().BuildFromText(
        R"({"objects": [{"name": "Entry", "components": [{"type": "RectTransform", "anchorMin": [0.5, 1],
            "anchorMax": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -30], "sizeDelta": [500, 100]}]}]})",
        "entry", roots, &error))
        << error;
    GameObject* entry = engine.Instantiate(roots[0], Find("TestCanvas/Panel")->transform());
    EXPECT_EQ(entry->GetComponent<RectTransform>()->anchoredPosition(), (Vec2{0, -30}));
    // The panel's top edge is at y 380 px; the entry hangs 15 px below it.
    ExpectRect(entry->GetComponent<RectTransform>()->ScreenRect(), {{145, 395}, {395, 445}}, "entry");
}

}  // namespace
}  // namespace hi::test
