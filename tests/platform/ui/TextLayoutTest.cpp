// Texts as they are laid out and drawn: UTF-8 decoding, line breaks, wrapping, alignment,
// characters beyond ASCII and the box drawn for characters the font lacks.

#include <gtest/gtest.h>

#include <algorithm>

#include "UITestScene.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "support/RasterDrawList.h"

namespace hi::test {
namespace {

// Checks text layout at two levels. The tests on this fixture call DecodeUtf8, LayoutText and the
// font directly, and compare line breaks and pen positions with widths measured by the fixture
// itself. The TextDrawing test at the end builds a whole scene, runs a frame and inspects the
// resulting quads and pixels. Both need the real font, as the expected values are computed from
// its metrics.
class TextLayout : public ::testing::Test {
protected:
    // The base directory is set before the default font is requested. A fatal failure here makes
    // gtest skip the test body, so the tests use the font without a null check.
    void SetUp() override {
        Resources::SetBaseDir(HI_ASSETS_DIR);
        font = Font::Default();
        ASSERT_NE(font, nullptr) << "the game's font ships in assets/fonts";
    }
    // Adds up advances, plus kerning between neighbours only: "WWW" is three advances and two
    // kernings. An empty string gives 0.
    float Width(const std::u32string& s, float px) const {
        float w = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            w += font->Advance(s[i], px);
            if (i + 1 < s.size()) w += font->Kerning(s[i], s[i + 1], px);
        }
        return w;
    }
    Font* font = nullptr;
};

TEST_F(TextLayout, Utf8DecodesAndMalformedBytesBecomeReplacementCharacters) {
    // The "Grüße" literal is split because a hex escape swallows every hex digit after it, so the
    // final "e" would otherwise join \x9F.
    struct Case {
        std::string text;
        std::u32string want;
    } cases[] = {
        {"Gold 12", U"Gold 12"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         U"Grüße"},
        {"Loading\xE2\x80\xA6", U"Loading…"},
        {"\xF0\x9F\x8C\xBE", U"\U0001F33E"},
        {"a\xC3", U"a\uFFFD"},                    // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\x80x", U"\uFFFDx"},                    // a stray continuation byte
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.want) << c.text;
}

TEST_F(TextLayout, WrapsAtSpacesIntoTheFewestLinesThatFitTheBox) {
    const std::string text = "Harvest every plant on the island to earn all three stars";
    TextLayoutParams p;
    p.pixelSize = 24;
    for (float boxWidth : {90.0f, 160.0f, 300.0f, 2000.0f}) {
        p.box = {boxWidth, 400};
        TextLayoutResult r = LayoutText(*font, text, p);
        std::u32string joined;
        for (std::size_t i = 0; i < r.lines.size(); ++i) {
            EXPECT_LE(r.lineWidths[i], boxWidth) << "line " << i << " at width " << boxWidth;
            // A line may keep the space it broke at, so trailing spaces are dropped and exactly
            // one is put back between lines. This matches the source text because its words are
            // separated by single spaces.
            std::u32string line = r.lines[i];
            while (!line.empty() && line.back() == U' ') line.pop_back();
            joined += (i ? U" " : U"") + line;
            // Greedy: the next line's first word would not have fitted on this one.
            if (i + 1 < r.lines.size()) {
                std::u32string next = r.lines[i + 1];
                // When the next line is a single word, find returns npos and substr takes the
                // whole line.
                std::u32string withWord = line + U" " + next.substr(0, next.find(U' '));
                EXPECT_GT(Width(withWord, p.pixelSize), boxWidth) << "line " << i << " at width " << boxWidth;
            }
        }
        EXPECT_EQ(joined, DecodeUtf8(text)) << "no character lost at width " << boxWidth;
    }
    p.box = {2000, 400};
    EXPECT_EQ(LayoutText(*font, text, p).lines.size(), 1u);
}

TEST_F(TextLayout, LineFeedsBreakAndAWordWiderThanTheBoxIsCut) {
    TextLayoutParams p;
    p.pixelSize = 20;
    p.box = {1000, 400};
    TextLayoutResult r = LayoutText(*font, "Farm\nBuilding Unlocked", p);
    EXPECT_EQ(r.lines, (std::vector<std::u32string>{U"Farm", U"Building Unlocked"}));
    // "Farm" is glyphs 0 to 3 and the line feed adds none, so glyph 4 is the "B" that starts the
    // second line.
    EXPECT_NEAR(r.glyphs[4].pen.y - r.glyphs[0].pen.y, font->LineHeight(20), 1e-3f);

    // The extra half pixel keeps rounding from pushing the third W out, yet is far too little for
    // a fourth.
    p.box = {Width(U"WWW", 20) + 0.5f, 400};
    r = LayoutText(*font, "WWWWWWW", p);
    EXPECT_EQ(r.lines, (std::vector<std::u32string>{U"WWW", U"WWW", U"W"}));
    p.wrap = false;
    EXPECT_EQ(LayoutText(*font, "WWWWWWW", p).lines.size(), 1u);
}

TEST_F(TextLayout, AlignmentPlacesTheTextInEachOfTheNineSpotsOfTheBox) {
    TextLayoutParams p;
    p.pixelSize = 30;
    p.box = {400, 200};
    float w = Width(U"1300", 30);
    float h = font->LineHeight(30);
    float ascent = font->Ascent(30);
    float xs[3] = {0, (400 - w) / 2, 400 - w};
    float tops[3] = {0, (200 - h) / 2, 200 - h};
    for (int a = 0; a < 9; ++a) {
        // Relies on the enum running row by row from the top left: 5 gives column 5 % 3 = 2 and
        // row 5 / 3 = 1, the right end of the middle row.
        p.alignment = static_cast<TextAnchor>(a);
        TextLayoutResult r = LayoutText(*font, "1300", p);
        ASSERT_EQ(r.glyphs.size(), 4u);
        EXPECT_NEAR(r.glyphs[0].pen.x, xs[a % 3], 1e-3f) << TextAnchorName(p.alignment);
        // The pen sits on the baseline, so the ascent is added to the top of the line.
        EXPECT_NEAR(r.glyphs[0].pen.y, tops[a / 3] + ascent, 1e-3f) << TextAnchorName(p.alignment);
    }
    // Each line of a centred text is centred on its own.
    p.alignment = TextAnchor::UpperCenter;
    TextLayoutResult r = LayoutText(*font, "12/90\n1", p);
    // "12/90" takes glyphs 0 to 4, so glyph 5 is the "1" alone on the second line.
    EXPECT_NEAR(r.glyphs[5].pen.x, (400 - Width(U"1", 30)) / 2, 1e-3f);
}

TEST_F(TextLayout, CharactersBeyondAsciiHaveGlyphsAndMissingOnesAreDrawnAsBoxes) {
    for (char32_t c : {U'ü', U'ß', U'…', U'é', U'€'}) {
        EXPECT_TRUE(font->HasGlyph(c)) << static_cast<int>(c);
        Font::AtlasGlyph g = font->Glyph(c, 32);
        EXPECT_GT(g.size.x, 0) << static_cast<int>(c);
        EXPECT_GT(g.size.y, 0) << static_cast<int>(c);
    }
    EXPECT_FALSE(font->HasGlyph(U'漢'));
    Font::AtlasGlyph box = font->Glyph(U'漢', 32);
    EXPECT_GT(box.size.x, 4);
    EXPECT_GT(box.size.y, 8);
    // An advance wider than the box keeps repeated missing characters from running together.
    EXPECT_GT(font->Advance(U'漢', 32), box.size.x);
}

class TextDrawing : public UITestScene {};

TEST_F(TextDrawing, ALabelDrawsItsGlyphsInItsColourAndAMissingCharacterAsAnOutline) {
    Build(
        R"({"objects": [{"name": "TestCanvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
      "children": [{"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [1000, 400]},
          {"type": "Text", "text": "\u6f22", "fontSize": 300, "alignment": "MiddleCenter", "color": [1, 1, 0]}]}]}]})");
    Frame();
    const auto& quads = FrameDrawList2D().quads;
    ASSERT_EQ(quads.size(), 1u);
    const Quad2D& q = quads[0];
    EXPECT_EQ(q.color, (Color{1, 1, 0, 1}));
    EXPECT_NE(q.texture, nullptr);
    RasterImage img = Rasterize(FrameDrawList2D(), 540, 960);
    Vec2 c = (q.min + q.max) * 0.5f;
    EXPECT_EQ(img.At(static_cast<int>(c.x), static_cast<int>(c.y)), (Color{0, 0, 0, 1}))
        << "the box is hollow";
    EXPECT_EQ(img.At(static_cast<int>(q.min.x) + 1, static_cast<int>(c.y)), (Color{1, 1, 0, 1}))
        << "its left edge";
    Rect label = RectOf("TestCanvas/Label")->ScreenRect();
    // Centring goes by the advance, which is wider than the drawn box, hence the tolerance of a
    // few pixels.
    EXPECT_NEAR((q.min.x + q.max.x) / 2, label.center().x, 4) << "centred";
}

}  // namespace
}  // namespace hi::test
