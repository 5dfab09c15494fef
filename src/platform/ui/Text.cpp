/*
 * Lays out a label for its rectangle and turns the laid glyphs into quads textured from the font's
 * atlas. Layout and Paint both go through LayoutIn, which works in whole pixel sizes and, with
 * best fit on, keeps the last fitted result in mutable fields. Paint then runs over that one
 * layout up to three times, for shadow, outline and letters. Reflect visits the stored fields and
 * afterwards brings the derived and limited ones back in line.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"

namespace hi {

static const ComponentRegistration<Text> kRegistration("Text");

void Text::SetAlignment(TextAnchor a) {
    alignment_ = a;
    alignmentName_ = TextAnchorName(a);
}

Font* Text::font() const {
    // SetFontName stores only the path, so a changed name is noticed here and looked up on the
    // next use.
    if (!font_ || loadedFontPath_ != fontPath_) {
        loadedFontPath_ = fontPath_;
        font_ = Font::ByName(fontPath_);
    }
    return font_;
}

int Text::OutlinePixels(float pixelsPerUnit) const {
    if (outlineWidth_ <= 0) return 0;
    // A thin outline still gets one pixel: 0.3 units at scale 1 round to 0 and become 1.
    return std::max(1, static_cast<int>(std::lround(outlineWidth_ * pixelsPerUnit)));
}

TextLayoutResult Text::LayoutIn(Vec2 boxPx, float pixelsPerUnit) const {
    Font* f = font();
    if (!f) return {};
    TextLayoutParams p;
    p.pixelSize = static_cast<float>(std::max(1, static_cast<int>(std::lround(fontSize_ * pixelsPerUnit))));
    p.box = boxPx;
    p.alignment = alignment_;
    p.wrap = wrap_;
    p.lineSpacing = lineSpacing_;
    if (!bestFit_) return LayoutText(*f, text_, p);

    int outline = OutlinePixels(pixelsPerUnit);
    Vec2 shadow{std::abs(shadowOffset_.x) * pixelsPerUnit, std::abs(shadowOffset_.y) * pixelsPerUnit};
    FitKey key{text_, boxPx, pixelsPerUnit, fontSize_, minFontSize_, outline, shadow, f, wrap_, lineSpacing_};
    if (hasFitted_ && key == fitKey_) return fitted_;
    // The glyphs are fitted into the box less the outline's and the shadow's room, on the
    // side away from where the shadow falls.
    TextLayoutParams inner = p;
    // With an outline of 4 and a shadow of {3, -5} at scale 1, a 200 x 100 box leaves 189 x 87.
    // The floor of 1 matters because WrapParagraph stops wrapping at a width of zero or less.
    inner.box = {std::max(1.0f, boxPx.x - 2 * outline - shadow.x),
                 std::max(1.0f, boxPx.y - 2 * outline - shadow.y)};
    float minPx = std::max(1.0f, std::round(minFontSize_ * pixelsPerUnit));
    TextLayoutResult r = FitText(*f, text_, inner, minPx);
    // Offsets have y up but pens have y down, so a shadow cast upward pushes the glyphs down, and
    // one cast left pushes them right.
    Vec2 shift{outline + (shadowOffset_.x < 0 ? shadow.x : 0.0f),
               outline + (shadowOffset_.y > 0 ? shadow.y : 0.0f)};
    for (LaidGlyph& g : r.glyphs) g.pen = g.pen + shift;
    fitKey_ = std::move(key);
    fitted_ = r;
    hasFitted_ = true;
    return r;
}

TextLayoutResult Text::Layout(float pixelsPerUnit) const {
    Vec2 box{0, 0};
    if (RectTransform* rt = rectTransform()) box = rt->size() * pixelsPerUnit;
    return LayoutIn(box, pixelsPerUnit);
}

void Text::Paint(const GraphicPaint& p, std::vector<Quad2D>& out) {
    Font* f = font();
    if (!f || text_.empty()) return;
    TextLayoutResult layout = LayoutIn(p.screen.size(), p.pixelScale);
    int px = static_cast<int>(layout.pixelSize);
    int outline = OutlinePixels(p.pixelScale);
    // Negating y turns the y-up offset into screen direction: {3, -5} at scale 2 becomes {6, 10},
    // right and below.
    Vec2 shadow{std::round(shadowOffset_.x * p.pixelScale), std::round(-shadowOffset_.y * p.pixelScale)};
    bool hasShadow = (shadow.x != 0 || shadow.y != 0) && shadowColor_.a > 0;
    Color k = tint();
    // The label's own alpha is multiplied in, so fading the label fades its outline and shadow
    // too.
    auto tinted = [&](Color c) { return Color{c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a * color().a}; };
    // Shadows first, then every outline, then the glyphs: an outline never covers the letter
    // next to it.
    auto pass = [&](int grow, Vec2 offset, const Color* c) {
        for (const LaidGlyph& g : layout.glyphs) {
            Font::AtlasGlyph ag = f->Glyph(g.codepoint, px, grow);
            if (ag.size.x <= 0) continue;
            // Whole pixels keep the rasterised glyphs sharp.
            Vec2 pen{std::round(p.screen.min.x + g.pen.x) + offset.x,
                     std::round(p.screen.min.y + g.pen.y) + offset.y};
            Quad2D q = MakeQuad(p, pen + ag.offset, pen + ag.offset + ag.size);
            if (c) q.color = *c;
            q.texture = f->atlas();
            q.uvMin = ag.uvMin;
            q.uvMax = ag.uvMax;
            out.push_back(q);
        }
    };
    if (hasShadow) {
        Color c = tinted(shadowColor_);
        // Growing the shadow by the outline gives it the shape of the outlined letter.
        pass(outline, shadow, &c);
    }
    if (outline > 0) {
        Color c = tinted(outlineColor_);
        pass(outline, {0, 0}, &c);
    }
    pass(0, {0, 0}, nullptr);
}

void Text::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("text", text_);
    v.Field("font", fontPath_);
    v.Field("fontSize", fontSize_);
    v.Field("alignment", alignmentName_);
    v.Field("wrap", wrap_);
    v.Field("lineSpacing", lineSpacing_);
    v.Field("bestFit", bestFit_);
    v.Field("minFontSize", minFontSize_);
    v.Field("outlineWidth", outlineWidth_);
    v.Field("outlineColor", outlineColor_);
    v.Field("shadowOffset", shadowOffset_);
    v.Field("shadowColor", shadowColor_);
    // The visitor sees the alignment as a string, so the enum is derived from it afterwards; an
    // unknown name resets both.
    if (!TextAnchorFromName(alignmentName_, alignment_)) {
        Log::Error("Text " + name() + ": unknown alignment \"" + alignmentName_ + "\"");
        SetAlignment(TextAnchor::UpperLeft);
    }
    outlineWidth_ = std::max(0.0f, outlineWidth_);
    minFontSize_ = std::max(1, minFontSize_);
}

}  // namespace hi
