// Panels, buttons and bars from the game's sprites: nine-slice corners that keep their size,
// bars filled by a share of their width with round ends, and the gallery of every sprite laid
// out without overlaps in portrait and landscape.

#include <gtest/gtest.h>

#include <algorithm>

#include "UITestScene.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITree.h"
#include "support/RasterDrawList.h"

namespace hi::test {
namespace {

std::string OneImage(const std::string& fields, Vec2 size) {
    return R"({"objects": [{"name": "TestCanvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
      "children": [{"name": "Pic", "components": [{"type": "RectTransform", "sizeDelta": [)" +
           std::to_string(size.x) + ", " + std::to_string(size.y) + R"(]}, {"type": "Image", )" + fields +
           "}]}]}]}";
}

class SlicedImages : public UITestScene {};

TEST_F(SlicedImages, CornersKeepTheirSizeAndShrinkTogetherWhenTheBoxIsSmaller) {
    // The panel sprite: 192 px square, 80 px borders, 2 px per unit: 40-unit corners, 20 px
    // on a 540 x 960 window (scale 0.5).
    Build(OneImage(R"("sprite": "ui/sprites/panel", "imageType": "sliced")", {900, 600}));
    const Sprite* panel = Find("TestCanvas/Pic")->GetComponent<Image>()->sprite();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->border(), (Vec4{80, 80, 80, 80})) << "from ui/sprites/sprites.json";
    ASSERT_EQ(panel->pixelsPerUnit(), 2);
    Frame();
    Rect r = RectOf("TestCanvas/Pic")->ScreenRect();
    auto quads = FrameDrawList2D().quads;
    ASSERT_EQ(quads.size(), 9u);
    const Quad2D& corner = quads[0];
    EXPECT_EQ(corner.min, r.min);
    EXPECT_EQ(corner.max - corner.min, (Vec2{20, 20}));
    EXPECT_NEAR(corner.uvMax.x, 80.0f / 192, 1e-5f);
    const Quad2D& middle = quads[4];
    EXPECT_EQ(middle.max - middle.min, (Vec2{450 - 40, 300 - 40}));
    EXPECT_EQ(quads[8].max, r.max);
    // Over a black screen: the rounded corner is empty, the middle is the panel's cream.
    RasterImage img = Rasterize(FrameDrawList2D(), 540, 960);
    EXPECT_EQ(img.At(static_cast<int>(r.min.x) + 1, static_cast<int>(r.min.y) + 1), (Color{0, 0, 0, 1}));
    Color cream = img.At(static_cast<int>(r.center().x), static_cast<int>(r.center().y));
    EXPECT_NEAR(cream.r, 0xFF / 255.0f, 0.01f);
    EXPECT_NEAR(cream.g, 0xF6 / 255.0f, 0.01f);
    EXPECT_NEAR(cream.b, 0xE5 / 255.0f, 0.01f);

    // 60 units (30 px) is less than two corners (40 px): each shrinks to half the box.
    RectOf("TestCanvas/Pic")->SetSize({60, 60});
    Frame();
    quads = FrameDrawList2D().quads;
    ASSERT_EQ(quads.size(), 4u) << "no edges or middle left";
    EXPECT_EQ(quads[0].max - quads[0].min, (Vec2{15, 15}));
    EXPECT_EQ(quads[3].max, RectOf("TestCanvas/Pic")->ScreenRect().max);
}

TEST_F(SlicedImages, AFilledBarDrawsItsShareOfTheWidthWithARoundEnd) {
    // The bar fill sprite: 148 x 76 px, 38 px borders, so its ends are 19 units (9.5 px) wide.
    Build(
        OneImage(R"("sprite": "ui/sprites/bar_fill", "imageType": "filled", "fillAmount": 0.5)", {400, 40}));
    auto* bar = Find("TestCanvas/Pic")->GetComponent<Image>();
    Rect r = RectOf("TestCanvas/Pic")->ScreenRect();
    auto drawnSpan = [&] {
        Frame();
        const auto& q = FrameDrawList2D().quads;
        float lo = 1e9f, hi = -1e9f;
        for (const Quad2D& x : q) {
            lo = std::min(lo, x.min.x);
            hi = std::max(hi, x.max.x);
        }
        return q.empty() ? Vec2{0, 0} : Vec2{lo, hi};
    };
    struct Case {
        float amount;
        Image::FillOrigin origin;
        Vec2 span;  // in window pixels from the bar's left edge
    } cases[] = {
        {0.5f, Image::FillOrigin::Left, {0, 100}},
        {1.0f, Image::FillOrigin::Left, {0, 200}},
        {0.25f, Image::FillOrigin::Right, {150, 200}},
        {0.02f, Image::FillOrigin::Left, {0, 4}},
    };
    for (const Case& c : cases) {
        bar->SetFillAmount(c.amount);
        bar->SetFillOrigin(c.origin);
        Vec2 span = drawnSpan();
        EXPECT_NEAR(span.x - r.min.x, c.span.x, 0.01f) << c.amount;
        EXPECT_NEAR(span.y - r.min.x, c.span.y, 0.01f) << c.amount;
    }
    // At 2 % (4 px) the bar is the start of its full round end, cut, not a squashed one.
    bar->SetFillOrigin(Image::FillOrigin::Left);
    Frame();
    const Quad2D& end = FrameDrawList2D().quads[0];
    EXPECT_NEAR(end.uvMax.x, 4.0f / 9.5f * (38.0f / 148), 1e-4f);

    bar->SetFillAmount(0);
    Frame();
    EXPECT_TRUE(FrameDrawList2D().quads.empty());
}

TEST_F(SlicedImages, ThePlainPictureFillCutsItsTextureWithIt) {
    Build(OneImage(R"("sprite": "ui/sprites/coin", "imageType": "filled", "fillAmount": 0.3)", {200, 200}));
    Frame();
    const auto& quads = FrameDrawList2D().quads;
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].max.x - quads[0].min.x, 30, 0.01f);
    EXPECT_NEAR(quads[0].uvMax.x, 0.3f, 1e-5f);
}

// The gallery shows every sprite and widget kind; at both orientations nothing may overlap or
// leave the screen, and every label must fit its box.
class Gallery : public UITestScene {};

TEST_F(Gallery, EveryLabelFitsAndNoButtonsOverlapInPortraitAndLandscape) {
    for (Vec2 screen : {Vec2{540, 960}, Vec2{960, 540}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" +
                     std::to_string(static_cast<int>(screen.y)));
        Input::SetScreenSize(screen);
        engine.LoadScene("UiGallery");
        Frame();
        std::vector<std::pair<std::string, Rect>> buttons;
        int images = 0, labels = 0;
        for (const UIGraphicEntry& e : CollectGraphics()) {
            GameObject* go = e.graphic->gameObject();
            EXPECT_GE(e.screen.min.x, -0.5f) << go->name();
            EXPECT_GE(e.screen.min.y, -0.5f) << go->name();
            EXPECT_LE(e.screen.max.x, screen.x + 0.5f) << go->name();
            EXPECT_LE(e.screen.max.y, screen.y + 0.5f) << go->name();
            if (auto* image = dynamic_cast<Image*>(e.graphic); image && image->sprite()) ++images;
            if (auto* text = dynamic_cast<Text*>(e.graphic)) {
                ++labels;
                TextLayoutResult r = text->Layout(e.pixelScale);
                EXPECT_TRUE(FitsBox(r, e.screen.size())) << go->name() << ": " << text->text();
                EXPECT_FALSE(r.brokeWord) << go->name();
            }
            if (go->GetComponent<Button>()) buttons.push_back({go->name(), e.screen});
        }
        EXPECT_GE(images, 25) << "every sprite shows";
        EXPECT_GE(labels, 10);
        EXPECT_GE(buttons.size(), 8u);
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                const Rect &a = buttons[i].second, &b = buttons[j].second;
                bool overlap =
                    a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
                EXPECT_FALSE(overlap) << buttons[i].first << " and " << buttons[j].first;
            }
    }
}

}  // namespace
}  // namespace hi::test

namespace hi::test {
namespace {

class ButtonFeel : public UITestScene {};

TEST_F(ButtonFeel, AHeldButtonDipsAndSpringsBackOnRelease) {
    Build(
        R"({"objects": [{"name": "TestCanvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
      "children": [{"name": "ClaimBtn", "components": [{"type": "RectTransform", "sizeDelta": [400, 130]},
          {"type": "Image", "sprite": "ui/sprites/button_green", "imageType": "sliced"},
          {"type": "Button", "pressedScale": 0.95}]}]}]})");
    Transform* t = Find("TestCanvas/ClaimBtn")->transform();
    Vec2 c = CenterOf("TestCanvas/ClaimBtn");
    Press(c);
    for (int i = 0; i < 30; ++i) Frame();  // half a second held
    EXPECT_NEAR(t->localScale().x, 0.95f, 1e-3f);
    EXPECT_NEAR(t->localScale().y, 0.95f, 1e-3f);
    EXPECT_EQ(t->localScale().z, 1.0f);
    Release(c);
    EXPECT_LT(t->localScale().x, 1.0f) << "it springs back over a few frames, not at once";
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(t->localScale(), (Vec3{1, 1, 1})) << "back exactly at rest";
}

}  // namespace
}  // namespace hi::test
