// Labels as they read over the field: the rounded face by name and its fallback, shrinking to
// fit instead of overflowing or cutting a word, and outlines and shadows under the glyphs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "UITestScene.h"
#include "platform/log/Log.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "support/RasterDrawList.h"
#include "support/RunHarvester.h"

namespace hi::test {
namespace {

// One label of `size` canvas units in the middle of the screen, white on black.
std::string Label(const std::string& fields, Vec2 size) {
    // The fields text is spliced into the Text component as bare JSON members, so it needs at
    // least one member and no trailing comma.
    return R"({"objects": [{"name": "TestCanvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
      "children": [{"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [)" +
           std::to_string(size.x) + ", " + std::to_string(size.y) + R"(]},
          {"type": "Text", "font": "Bold", "alignment": "MiddleCenter", )" +
           fields + "}]}]}]}";
}

// Every quad's corners in `quads`, as one box.
Rect Bounds(const std::vector<Quad2D>& quads) {
    // Starts inside out, so the first quad sets all four edges. With no quads the box stays inside
    // out: the containment checks below would pass on it, but its width is hugely negative and the
    // width checks fail.
    Rect b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const Quad2D& q : quads) {
        b.min = {std::min(b.min.x, q.min.x), std::min(b.min.y, q.min.y)};
        b.max = {std::max(b.max.x, q.max.x), std::max(b.max.y, q.max.y)};
    }
    return b;
}

class TextFit : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetBaseDir(HI_ASSETS_DIR); }
};

TEST_F(TextFit, ShrinksToTheLargestSizeThatFitsWithoutCuttingAWord) {
    Font* bold = Font::ByName("Bold");
    ASSERT_NE(bold, nullptr);
    // Compares pointers: asking by name and loading by path must give the same Font object, not a
    // fallback face.
    ASSERT_EQ(bold, Font::Load(Font::kBoldPath)) << "the rounded face ships in assets/fonts";
    struct Case {
        const char* text;
        Vec2 box;
        bool wrap;
        bool shrinks;
    } cases[] = {
        {"12,450", {300, 80}, false, false},                            // fits at full size
        {"1,234,567,890", {200, 80}, false, true},                      // one line, too wide
        {"False", {90, 200}, true, true},                               // a word wider than its box
        {"A great harvest on Island 3!", {420, 200}, true, false},      // wraps at spaces, no cut
        {"Welcome back! Your harvest waited", {300, 100}, true, true},  // too many lines
    };
    for (const Case& c : cases) {
        TextLayoutParams p;
        // Each text starts at 60 px, so a result under 60 means the fitting shrank it.
        p.pixelSize = 60;
        p.box = c.box;
        p.wrap = c.wrap;
        TextLayoutResult r = FitText(*bold, c.text, p, 8);
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(FitsBox(r, c.box)) << "at " << r.pixelSize << " px";
        EXPECT_FALSE(r.brokeWord);
        EXPECT_EQ(r.pixelSize < 60, c.shrinks) << r.pixelSize;
        if (r.pixelSize < 60) {
            // p still holds the case's box and wrap, so only the size differs. If FitText settles
            // on 41, LayoutText at 42 has to fail FitsBox; a fit that shrank too far would pass
            // the checks above but not this one.
            p.pixelSize = r.pixelSize + 1;
            EXPECT_FALSE(FitsBox(LayoutText(*bold, c.text, p), c.box))
                << "one pixel larger would have fitted";
        }
    }
    // Unfitted, the narrow word is cut across lines: what the fitting is there to avoid.
    TextLayoutParams narrow;
    narrow.pixelSize = 60;
    narrow.box = {90, 200};
    EXPECT_TRUE(LayoutText(*bold, "False", narrow).brokeWord);
}

class TextLook : public UITestScene {};

TEST_F(TextLook, AFittedOutlinedLabelDrawsEveryQuadInsideItsBox) {
    // 300 x 90 units is 150 x 45 px at 540 x 960; the number is far too long for 80 units.
    Build(Label(
        R"("text": "123,456,789", "fontSize": 80, "wrap": false, "outlineWidth": 4, "shadowOffset": [0, -6], "bestFit": true)",
        {300, 90}));
    Frame();
    Rect box = RectOf("TestCanvas/Label")->ScreenRect();
    // Takes in the shadow and outline quads as well as the glyphs, so the whole look has to fit:
    // at 0.5 px a unit the outline adds 2 px on each side and the shadow hangs 3 px lower.
    Rect drawn = Bounds(FrameDrawList2D().quads);
    EXPECT_GE(drawn.min.x, box.min.x - 0.5f);
    EXPECT_LE(drawn.max.x, box.max.x + 0.5f);
    EXPECT_GE(drawn.min.y, box.min.y - 0.5f);
    EXPECT_LE(drawn.max.y, box.max.y + 0.5f);
    EXPECT_GT(drawn.width(), box.width() * 0.8f) << "shrunk no more than needed";

    // Goes back to the asked 80 units, or 40 px, with everything else the same. The quads are read
    // again only after a new frame.
    Find("TestCanvas/Label")->GetComponent<Text>()->SetBestFit(false);
    Frame();
    EXPECT_GT(Bounds(FrameDrawList2D().quads).width(), box.width()) << "unfitted, it runs past its box";
}

TEST_F(TextLook, OutlineAndShadowAreDrawnUnderTheGlyphsInTheirColours) {
    Build(Label(
        R"("text": "IIII", "fontSize": 200, "color": [1, 1, 1], "outlineWidth": 8, "outlineColor": [1, 0, 0], "shadowOffset": [0, -40], "shadowColor": [0, 0, 1, 1])",
        {1000, 400}));
    Frame();
    const auto& quads = FrameDrawList2D().quads;
    ASSERT_EQ(quads.size(), 12u) << "four shadows, four outlines, four glyphs";
    for (int i = 0; i < 4; ++i) {
        // The layers come one after the other, not letter by letter, so i, 4 + i and 8 + i are the
        // same letter. Later quads paint over earlier ones, which puts the glyphs on top.
        EXPECT_EQ(quads[i].color, (Color{0, 0, 1, 1}));
        EXPECT_EQ(quads[4 + i].color, (Color{1, 0, 0, 1}));
        EXPECT_EQ(quads[8 + i].color, (Color{1, 1, 1, 1}));
        // The outline glyph is the glyph grown by 4 px (8 units at 0.5) on every side.
        EXPECT_NEAR(quads[4 + i].min.x, quads[8 + i].min.x - 4, 0.01f);
        EXPECT_NEAR(quads[4 + i].max.y, quads[8 + i].max.y + 4, 0.01f);
        // Screen y grows downward while the offset's y grows upward, so -40 units becomes +20 px.
        // The shadow has the size of the outline quad, so it is measured against that and not
        // against the bare glyph.
        EXPECT_NEAR(quads[i].min.y, quads[4 + i].min.y + 20, 0.01f) << "the shadow falls 20 px lower";
    }
    RasterImage img = Rasterize(FrameDrawList2D(), 540, 960);
    const Quad2D& stem = quads[8];
    int y = static_cast<int>((stem.min.y + stem.max.y) / 2);
    int x = static_cast<int>((stem.min.x + stem.max.x) / 2);
    EXPECT_EQ(img.At(x, y), (Color{1, 1, 1, 1})) << "the letter";
    // The outline is 4 px wide, so 2 px in from its left edge lies in the outline and not yet in
    // the letter.
    EXPECT_EQ(img.At(static_cast<int>(quads[4].min.x) + 2, y), (Color{1, 0, 0, 1}))
        << "the outline beside it";
    // Below the glyph the outline reaches 4 px and the shadow 4 + 20 = 24 px, so 12 px down only
    // the shadow is left.
    EXPECT_EQ(img.At(x, static_cast<int>(quads[8].max.y) + 12), (Color{0, 0, 1, 1})) << "the shadow below";
}

TEST_F(TextLook, AMissingFaceFallsBackToDejaVuWithOneLogLine) {
    TempDir assets;
    // This assets folder holds the two DejaVu files and no other font, so neither Bold nor Regular
    // finds its own face.
    std::filesystem::create_directories(assets.path() / "fonts");
    for (const char* f : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
        std::filesystem::copy_file(std::filesystem::path(HI_ASSETS_DIR) / "fonts" / f,
                                   assets.path() / "fonts" / f);
    Resources::SetBaseDir(assets.path());
    Log::OpenFile(assets.path());
    Build(
        R"({"objects": [{"name": "TestCanvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
      "children": [
        {"name": "Gold", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "12", "font": "Bold"}]},
        {"name": "Gem", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "3", "font": "Bold"}]},
        {"name": "Hint", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Tap", "font": "Regular"}]}]}]})");
    // Two labels ask for Bold and two frames are drawn, so a message per label or per frame would
    // be counted more than once below.
    Frame();
    Frame();
    EXPECT_EQ(Find("TestCanvas/Gold")->GetComponent<Text>()->font(), Font::Load("fonts/DejaVuSans-Bold"));
    EXPECT_EQ(Find("TestCanvas/Hint")->GetComponent<Text>()->font(), Font::Load("fonts/DejaVuSans"));
    EXPECT_FALSE(FrameDrawList2D().quads.empty()) << "the labels still show";
    Log::Flush();
    std::ifstream in(assets.path() / "harvester.log");
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_EQ(Count(log.str(), "font \"Bold\""), 1u) << log.str();
    EXPECT_EQ(Count(log.str(), "font \"Regular\""), 1u) << log.str();
}

}  // namespace
}  // namespace hi::test
