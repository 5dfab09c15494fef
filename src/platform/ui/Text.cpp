#include "platform/ui/Text.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"

namespace hi {

static const ComponentRegistration<Text> kRegistration("Text");

void Text::SetAlignment(TextAnchor a) {
    alignment_ = a;
    alignmentName_ = TextAnchorName(a);
}

Font* Text::font() const {
    if (!font_ || loadedFontPath_ != fontPath_) {
        loadedFontPath_ = fontPath_;
        font_ = Font::Load(fontPath_);
        if (!font_) {
            Log::Error("Text " + name() + ": no font \"" + fontPath_ + "\" (assets/" + fontPath_ + ".ttf)");
            font_ = Font::Default();
        }
    }
    return font_;
}

TextLayoutResult Text::Layout(float pixelsPerUnit) const {
    Font* f = font();
    if (!f) return {};
    TextLayoutParams p;
    p.pixelSize = std::max(1.0f, std::round(fontSize_ * pixelsPerUnit));
    if (RectTransform* rt = rectTransform()) p.box = rt->size() * pixelsPerUnit;
    p.alignment = alignment_;
    p.wrap = wrap_;
    p.lineSpacing = lineSpacing_;
    return LayoutText(*f, text_, p);
}

void Text::Paint(const GraphicPaint& p, std::vector<Quad2D>& out) {
    Font* f = font();
    if (!f || text_.empty()) return;
    TextLayoutParams params;
    int px = std::max(1, static_cast<int>(std::lround(fontSize_ * p.pixelScale)));
    params.pixelSize = static_cast<float>(px);
    params.box = p.screen.size();
    params.alignment = alignment_;
    params.wrap = wrap_;
    params.lineSpacing = lineSpacing_;
    TextLayoutResult layout = LayoutText(*f, text_, params);
    for (const LaidGlyph& g : layout.glyphs) {
        Font::AtlasGlyph ag = f->Glyph(g.codepoint, px);
        if (ag.size.x <= 0) continue;
        // Whole pixels keep the rasterised glyphs sharp.
        Vec2 pen{std::round(p.screen.min.x + g.pen.x), std::round(p.screen.min.y + g.pen.y)};
        Quad2D q = MakeQuad(p, pen + ag.offset, pen + ag.offset + ag.size);
        q.texture = f->atlas();
        q.uvMin = ag.uvMin;
        q.uvMax = ag.uvMax;
        out.push_back(q);
    }
}

void Text::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("text", text_);
    v.Field("font", fontPath_);
    v.Field("fontSize", fontSize_);
    v.Field("alignment", alignmentName_);
    v.Field("wrap", wrap_);
    v.Field("lineSpacing", lineSpacing_);
    if (!TextAnchorFromName(alignmentName_, alignment_)) {
        Log::Error("Text " + name() + ": unknown alignment \"" + alignmentName_ + "\"");
        SetAlignment(TextAnchor::UpperLeft);
    }
}

}  // namespace hi
