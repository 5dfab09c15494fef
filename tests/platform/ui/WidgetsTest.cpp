// Scroll views, sliders and images as a player sees and handles them.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "UITestComponents.h"
#include "UITestScene.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "support/RasterDrawList.h"
#include "support/RunHarvester.h"

namespace hi::test {

using Lines = std::vector<std::string>;

// A map-like list: a 600 x 800 viewport (300 x 400 px, centred) whose content is 2000 units
// tall, anchored at its top, with a travel button near the top and one near the bottom.
const char* kList =
    R"({"objects": [{"name": "TestCanvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
  "children": [{"name": "Map", "components": [{"type": "RectTransform", "sizeDelta": [600, 800]}, {"type": "Image"},
      {"type": "ClickWindow"}, {"type": "ScrollRect", "content": {"ref": "content"}, "inertia": false}],
    "children": [{"name": "Content", "id": "content", "components": [{"type": "RectTransform", "anchorMin": [0, 1],
        "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 2000]}],
      "children": [
        {"name": "TopBtn", "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
            "anchoredPosition": [0, -100], "sizeDelta": [400, 120]}, {"type": "Image", "color": [1, 0, 0]},
            {"type": "Button", "onClick": ["OnOkBtnClick"]}]},
        {"name": "FarBtn", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
            "anchoredPosition": [0, 100], "sizeDelta": [400, 120]}, {"type": "Image", "color": [0, 0, 1]},
            {"type": "Button", "onClick": ["OnCloseBtnClick"]}]}
      ]}]}]}]})";

class ScrollView : public UITestScene {};

// The 2000 units of content are 1000 px in a 400 px view. Each button's onClick name is called on
// the ClickWindow on Map, two levels above it, which is where the clicks are recorded.
TEST_F(ScrollView, ATapOnAnEntryClicksItAndADragScrollsInsteadOfClicking) {
    Build(kList);
    auto* map = Find("TestCanvas/Map")->GetComponent<ClickWindow>();
    RectTransform* content = RectOf("TestCanvas/Map/Content");
    Tap("TestCanvas/Map/Content/TopBtn");
    EXPECT_EQ(map->clicks, (Lines{"ok"}));

    Vec2 start = CenterOf("TestCanvas/Map/Content/TopBtn");
    float before = content->ScreenRect().min.y;
    Press(start);
    MoveTo(start + Vec2{0, -4});   // a tremble: still a tap
    MoveTo(start + Vec2{0, -60});  // a drag upward on screen scrolls the list up
    Release(start + Vec2{0, -60});
    EXPECT_EQ(map->clicks, (Lines{"ok"})) << "the drag took the press from the button";
    // The full 60 px count, not 56: the first 4 px, too short to start a drag, are caught up once
    // it starts.
    EXPECT_NEAR(content->ScreenRect().min.y, before - 60, 0.01f) << "the content follows the finger";
    EXPECT_FALSE(Find("TestCanvas/Map/Content/TopBtn")->GetComponent<Button>()->isPressed());
}

TEST_F(ScrollView, TheContentStopsAtItsEdgesAndOnlyTheViewportShowsOrTakesPresses) {
    Build(kList);
    RectTransform* content = RectOf("TestCanvas/Map/Content");
    auto* scroll = Find("TestCanvas/Map")->GetComponent<ScrollRect>();
    Rect view = RectOf("TestCanvas/Map")->ScreenRect();
    // 1 is the top of the list and 0 the bottom, as the jump near the end of this test shows.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

    // Dragging down at the top does nothing: the content's top stays at the view's top.
    Press(view.center());
    MoveTo(view.center() + Vec2{0, 150});
    Release(view.center() + Vec2{0, 150});
    EXPECT_NEAR(content->ScreenRect().min.y, view.min.y, 0.01f);

    // Scrolled so that the top button straddles the view's top edge: the part outside is
    // neither drawn nor pressable.
    Press(view.center());
    // Moves the top button from y 300..360 to 250..310 on screen. The view's top edge is at 280,
    // so 30 px lie on each side of it.
    MoveTo(view.center() + Vec2{0, -50});
    Release(view.center() + Vec2{0, -50});
    Rect top = RectOf("TestCanvas/Map/Content/TopBtn")->ScreenRect();
    // Both parts must be more than 10 px deep, or the pixels and raycasts taken 10 px either side
    // of the edge would miss the button and prove nothing.
    ASSERT_LT(top.min.y, view.min.y - 10);
    ASSERT_GT(top.max.y, view.min.y + 10);
    Frame();
    RasterImage img = Rasterize(FrameDrawList2D(), 540, 960);
    int x = static_cast<int>(view.center().x);
    EXPECT_EQ(img.At(x, static_cast<int>(view.min.y) - 10), (Color{0, 0, 0, 1})) << "clipped away";
    EXPECT_EQ(img.At(x, static_cast<int>(view.min.y) + 10), (Color{1, 0, 0, 1}));
    EXPECT_EQ(ui->Raycast({view.center().x, view.min.y - 10}), nullptr);
    EXPECT_NE(ui->Raycast({view.center().x, view.min.y + 10}), nullptr);

    // Scrolled to the bottom, the far button comes into view and clicks.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->ScreenRect().max.y, view.max.y, 0.01f);
    auto* map = Find("TestCanvas/Map")->GetComponent<ClickWindow>();
    // Has to come last, since OnCloseBtnClick also deactivates Map. The record holds close alone,
    // so the two drags above clicked nothing.
    Tap("TestCanvas/Map/Content/FarBtn");
    EXPECT_EQ(map->clicks, (Lines{"close"}));
}

TEST_F(ScrollView, AFlickGlidesOnAndSlowsDownAndAHeldFingerDoesNot) {
    std::string list = kList;
    // Edits the shared JSON by exact text: if kList spelled the field differently, find would
    // return npos and replace would throw std::out_of_range. The trailing space only keeps both
    // strings 16 characters long.
    list.replace(list.find("\"inertia\": false"), 16, "\"inertia\": true ");
    Build(list);
    RectTransform* content = RectOf("TestCanvas/Map/Content");
    Vec2 p = RectOf("TestCanvas/Map")->ScreenRect().center();
    Press(p);
    for (int i = 1; i <= 4; ++i) MoveTo(p + Vec2{0, -20.0f * i});
    Release(p + Vec2{0, -80});
    // Up the screen is toward smaller y, so the glide's steps are negative: if the content goes
    // from 200 to 182 to 166, the steps are -18 and -16. The first must be the longer one, but by
    // less than 20 px, so a jump fails.
    float y0 = content->ScreenRect().min.y;
    Frame();
    float y1 = content->ScreenRect().min.y;
    Frame();
    float y2 = content->ScreenRect().min.y;
    EXPECT_LT(y1, y0) << "still moving up after the release";
    EXPECT_LT(y2 - y1, 0.0f);
    EXPECT_LT(y1 - y0, y2 - y1 + 1e-3f) << "and slowing down";
    EXPECT_GT(y1 - y0, y2 - y1 - 20) << "smoothly";

    // Held still before lifting: no glide.
    for (int i = 0; i < 120; ++i) Frame();
    float rest = content->ScreenRect().min.y;
    Press(p);
    MoveTo(p + Vec2{0, 40});
    // Ten frames on one spot let the speed of the 40 px move fade before the finger lifts. Without
    // them the release would count as a flick and glide on.
    for (int i = 0; i < 10; ++i) MoveTo(p + Vec2{0, 40});
    Release(p + Vec2{0, 40});
    float lifted = content->ScreenRect().min.y;
    Frame();
    EXPECT_NEAR(lifted, rest + 40, 0.1f);
    EXPECT_NEAR(content->ScreenRect().min.y, lifted, 0.5f);
}

class SliderBar : public UITestScene {};

const char* kBar =
    R"({"objects": [{"name": "TestCanvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
  "children": [{"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [800, 60]}, {"type": "Image"},
      {"type": "Slider", "fillRect": {"ref": "fill"}, "value": 0.25}],
    "children": [{"name": "Fill", "id": "fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image", "raycastTarget": true}]}]}]}]})";

TEST_F(SliderBar, TheFillShowsTheValueAndValuesPastTheEndShowFull) {
    Build(kBar);
    auto* bar = Find("TestCanvas/Bar")->GetComponent<Slider>();
    RectTransform* fill = RectOf("TestCanvas/Bar/Fill");
    Rect whole = RectOf("TestCanvas/Bar")->ScreenRect();
    // The Fill's own anchors in the JSON span the whole bar, so a quarter width can only come from
    // the Slider: 800 units are 400 px, and 0.25 of that is 100 px.
    EXPECT_NEAR(fill->ScreenRect().width(), whole.width() * 0.25f, 0.01f);
    // The values run on one slider in turn: 2 is held at 1 and -1 at 0, and the final 0.1 shows
    // that the slider moves freely again after both ends.
    struct Case {
        float set, value;
    } cases[] = {{0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {0.1f, 0.1f}};
    for (const auto& c : cases) {
        bar->SetValue(c.set);
        EXPECT_FLOAT_EQ(bar->value(), c.value) << c.set;
        EXPECT_NEAR(fill->ScreenRect().width(), whole.width() * c.value, 0.01f) << c.set;
        EXPECT_NEAR(fill->ScreenRect().min.x, whole.min.x, 0.01f) << c.set;
    }
}

TEST_F(SliderBar, DraggingSetsTheValueUnlessTheSliderIsNotInteractable) {
    Build(kBar);
    auto* bar = Find("TestCanvas/Bar")->GetComponent<Slider>();
    std::vector<float> seen;
    bar->onValueChanged().AddListener([&](float v) { seen.push_back(v); });
    Rect whole = RectOf("TestCanvas/Bar")->ScreenRect();
    // The bar spans x 70 to 470, so this press is at x 370: 300 of 400 px, exactly 0.75 in a
    // float, which lets the list below be compared without a tolerance.
    Press({whole.min.x + whole.width() * 0.75f, whole.center().y});
    // 50 px past the bar's end the slider still has the finger, and the value stops at 1. The
    // release at the same spot changes nothing, so the listener hears two values, not three.
    MoveTo({whole.max.x + 50, whole.center().y});
    Release({whole.max.x + 50, whole.center().y});
    EXPECT_EQ(seen, (std::vector<float>{0.75f, 1.0f}));
    bar->SetInteractable(false);
    Press(whole.center());
    Release(whole.center());
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
}

class Images : public UITestScene {};

TEST_F(Images, ShapesTintsAndTheGreyMaterialReachTheDrawList) {
    Build(
        R"({"objects": [{"name": "TestCanvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
      "children": [
        {"name": "Pill", "components": [{"type": "RectTransform", "sizeDelta": [400, 200]},
            {"type": "Image", "shape": "roundedRect", "cornerRadius": 100, "color": [0, 1, 0]}, {"type": "Button"}]},
        {"name": "Coin", "components": [{"type": "RectTransform", "anchoredPosition": [0, 600], "sizeDelta": [200, 200]},
            {"type": "Image", "shape": "circle", "color": [1, 0.8, 0], "material": "grey"}]},
        {"name": "Star", "components": [{"type": "RectTransform", "anchoredPosition": [-300, -600], "sizeDelta": [200, 200]},
            {"type": "Image", "shape": "star", "color": [1, 1, 0]}]},
        {"name": "Gem", "components": [{"type": "RectTransform", "anchoredPosition": [300, -600], "sizeDelta": [200, 200]},
            {"type": "Image", "shape": "diamond", "color": [0, 1, 1]}]}
      ]}]})");
    Frame();
    RasterImage img = Rasterize(FrameDrawList2D(), 540, 960);
    Rect pill = RectOf("TestCanvas/Pill")->ScreenRect();
    EXPECT_EQ(img.At(static_cast<int>(pill.center().x), static_cast<int>(pill.center().y)),
              (Color{0, 1, 0, 1}));
    // The radius of 100 units is half the height, so the ends are half circles of 50 px. One pixel
    // in from the corner is about 69 px from the circle's centre, well outside it.
    EXPECT_EQ(img.At(static_cast<int>(pill.min.x) + 1, static_cast<int>(pill.min.y) + 1), (Color{0, 0, 0, 1}))
        << "a rounded corner is empty";
    Rect coin = RectOf("TestCanvas/Coin")->ScreenRect();
    // The coin's colour is (1, 0.8, 0), so equal channels can only come from the grey material,
    // and the brightness check rules out a coin that is simply black.
    Color c = img.At(static_cast<int>(coin.center().x), static_cast<int>(coin.center().y));
    EXPECT_NEAR(c.r, c.g, 1e-4f) << "grey";
    EXPECT_NEAR(c.g, c.b, 1e-4f) << "grey";
    EXPECT_GT(c.r, 0.5f);

    // Filled at the centre, empty in the corners; the star's top point is filled, the
    // notch beside it is not.
    for (auto [path, colour] :
         {std::pair{"TestCanvas/Star", Color{1, 1, 0, 1}}, std::pair{"TestCanvas/Gem", Color{0, 1, 1, 1}}}) {
        Rect s = RectOf(path)->ScreenRect();
        EXPECT_EQ(img.At(static_cast<int>(s.center().x), static_cast<int>(s.center().y)), colour) << path;
        EXPECT_EQ(img.At(static_cast<int>(s.min.x) + 2, static_cast<int>(s.min.y) + 2), (Color{0, 0, 0, 1}))
            << path;
    }
    Rect star = RectOf("TestCanvas/Star")->ScreenRect();
    EXPECT_EQ(img.At(static_cast<int>(star.center().x), static_cast<int>(star.min.y) + 8),
              (Color{1, 1, 0, 1}));
    EXPECT_EQ(img.At(static_cast<int>(star.center().x) + 20, static_cast<int>(star.min.y) + 25),
              (Color{0, 0, 0, 1}));

    auto* coinImage = Find("TestCanvas/Coin")->GetComponent<Image>();
    coinImage->SetMaterial(nullptr);
    // Press runs a frame, so the next picture holds both changes: the pill drawn while pressed and
    // the coin without its material. No Frame() is needed before Rasterize.
    Press(pill.center());
    img = Rasterize(FrameDrawList2D(), 540, 960);
    Color pressed = img.At(static_cast<int>(pill.center().x), static_cast<int>(pill.center().y));
    EXPECT_LT(pressed.g, 1.0f) << "the pressed tint darkens the button";
    c = img.At(static_cast<int>(coin.center().x), static_cast<int>(coin.center().y));
    EXPECT_GT(c.r, c.b + 0.5f) << "the default material shows the colour again";
    Release(pill.center());
}

}  // namespace hi::test

namespace hi::test {
namespace {

// A 4 x 2 picture: red on the left half, blue on the right, in a folder laid over assets/.
class SpriteImages : public UITestScene {
protected:
    // The overlay is set only once the picture is in its folder. A failed ASSERT here makes gtest
    // skip the test body but still call TearDown.
    void SetUp() override {
        UITestScene::SetUp();
        RasterImage flag;
        flag.width = 4;
        flag.height = 2;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                float red = x < 2 ? 1.0f : 0.0f;
                flag.rgb.insert(flag.rgb.end(), {red, 0, 1 - red});
            }
        std::filesystem::create_directories(overlay.path() / "sprites");
        ASSERT_TRUE(flag.WritePng((overlay.path() / "sprites" / "flag.png").string()));
        Resources::SetOverlayDir(overlay.path());
    }
    void TearDown() override {
        // The overlay is set through a static call and would otherwise stay in force for later
        // tests in the same process.
        Resources::SetOverlayDir({});
        UITestScene::TearDown();
    }
    TempDir overlay;
};

TEST_F(SpriteImages, ASpriteFromAPngFillsItsImageOrKeepsItsProportions) {
    Build(
        R"({"objects": [{"name": "TestCanvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
      "children": [{"name": "Flag", "components": [{"type": "RectTransform", "sizeDelta": [800, 800]},
          {"type": "Image", "sprite": "sprites/flag"}]}]}]})");
    auto* image = Find("TestCanvas/Flag")->GetComponent<Image>();
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->size(), (Vec2{4, 2}));
    Frame();
    Rect r = RectOf("TestCanvas/Flag")->ScreenRect();
    RasterImage img = Rasterize(FrameDrawList2D(), 540, 960);
    EXPECT_EQ(img.At(static_cast<int>(r.min.x) + 10, static_cast<int>(r.min.y) + 10), (Color{1, 0, 0, 1}));
    EXPECT_EQ(img.At(static_cast<int>(r.max.x) - 10, static_cast<int>(r.max.y) - 10), (Color{0, 0, 1, 1}));

    // The 4 x 2 picture keeps its 2:1 shape and shrinks to 400 x 200 px inside the same 400 x 400
    // px rect, leaving half the height empty. The rect itself does not change, so r can still be
    // used for the probes.
    image->SetPreserveAspect(true);
    Frame();
    img = Rasterize(FrameDrawList2D(), 540, 960);
    EXPECT_EQ(img.At(static_cast<int>(r.center().x), static_cast<int>(r.min.y) + 10), (Color{0, 0, 0, 1}))
        << "a band above";
    EXPECT_EQ(img.At(static_cast<int>(r.min.x) + 10, static_cast<int>(r.center().y)), (Color{1, 0, 0, 1}));

    image->SetNativeSize();
    EXPECT_EQ(RectOf("TestCanvas/Flag")->size(), (Vec2{4, 2}));
    image->SetSprite("sprites/none");
    EXPECT_EQ(image->sprite(), nullptr);
}

// The pixels are decoded when the sprite is first drawn: a file whose header reads but whose
// pixels do not still lays out at its size and draws nothing, instead of taking the run down.
TEST_F(SpriteImages, APictureWhosePixelsAreDamagedKeepsItsSizeAndDrawsNothing) {
    std::ifstream in(overlay.path() / "sprites" / "flag.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A shorter file would be copied whole by substr, and the picture would not be damaged.
    ASSERT_GT(bytes.size(), 40u);
    // A PNG opens with an 8-byte signature and a 25-byte header chunk that holds the size, 33
    // bytes in all. Cutting at 40 keeps these and loses the pixel data. The temporary stream
    // closes at the end of the statement, so the file is complete before Build reads it.
    std::ofstream(overlay.path() / "sprites" / "torn.png", std::ios::binary) << bytes.substr(0, 40);
    Build(
        R"({"objects": [{"name": "TestCanvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
      "children": [{"name": "Torn", "components": [{"type": "RectTransform", "sizeDelta": [800, 800]},
          {"type": "Image", "sprite": "sprites/torn"}]}]}]})");
    auto* image = Find("TestCanvas/Torn")->GetComponent<Image>();
    ASSERT_NE(image->sprite(), nullptr) << "the header reads";
    EXPECT_EQ(image->sprite()->size(), (Vec2{4, 2}));
    Frame();
    Rect r = RectOf("TestCanvas/Torn")->ScreenRect();
    RasterImage img = Rasterize(FrameDrawList2D(), 540, 960);
    EXPECT_EQ(img.At(static_cast<int>(r.center().x), static_cast<int>(r.center().y)), (Color{0, 0, 0, 1}));
    const Texture2D* t = image->sprite()->texture();
    ASSERT_NE(t, nullptr);
    // The buffer has to match the stated size at four bytes a pixel even when decoding failed, or
    // code that reads it by width and height would run past its end.
    EXPECT_EQ(t->rgba.size(), static_cast<std::size_t>(t->width) * t->height * 4);
}

}  // namespace
}  // namespace hi::test
