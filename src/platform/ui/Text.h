#pragma once
// A text label: UTF-8, one font, one size and colour, wrapped and aligned in its rectangle,
// with an optional outline and drop shadow so it reads over the 3D view.
//
// JSON fields (besides Graphic's "color" and "raycastTarget", which is false by default):
//   "text": "Loading…"
//   "font": "Bold"               "Bold" (numbers, titles) or "Regular" (captions) of the
//                                game's rounded face, or a TrueType file under assets/
//                                without ".ttf" ("fonts/DejaVuSans", the default)
//   "fontSize": 40               canvas units per em
//   "alignment": "UpperLeft"     UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter,
//                                MiddleRight, LowerLeft, LowerCenter, LowerRight
//   "wrap": true                 wrap at the rectangle's width (false: lines run past it)
//   "lineSpacing": 1.0
//   "bestFit": false             shrink (down to minFontSize) until the text fits the
//                                rectangle with no word cut; fontSize is the largest size
//   "minFontSize": 10            canvas units
//   "outlineWidth": 0            canvas units around every glyph (4 for numbers over the field)
//   "outlineColor": [0.118, 0.118, 0.118, 1]
//   "shadowOffset": [0, 0]       canvas units, x right and y up ([3, -5]: below right); zero: none
//   "shadowColor": [0, 0, 0, 0.5]
//
// Outline and shadow sit inside the rectangle when fitting, so a fitted label with an
// outline never reaches past its box.

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace hi {

class Font;

class Text : public Graphic {
public:
    Text() : Graphic(false) {}

    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    // "Bold", "Regular" or a font path (see Font::ByName).
    const std::string& fontName() const { return fontPath_; }
    void SetFontName(std::string name) { fontPath_ = std::move(name); }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    bool wrap() const { return wrap_; }
    void SetWrap(bool on) { wrap_ = on; }
    bool bestFit() const { return bestFit_; }
    void SetBestFit(bool on, int minFontSize = 10) {
        bestFit_ = on;
        minFontSize_ = minFontSize;
    }
    float outlineWidth() const { return outlineWidth_; }
    Color outlineColor() const { return outlineColor_; }
    // `width` in canvas units; 0 takes the outline away.
    void SetOutline(float width, Color color = {0.118f, 0.118f, 0.118f, 1}) {
        outlineWidth_ = std::max(0.0f, width);
        outlineColor_ = color;
    }
    Vec2 shadowOffset() const { return shadowOffset_; }
    Color shadowColor() const { return shadowColor_; }
    // `offset` in canvas units, y up; {0, 0} takes the shadow away.
    void SetShadow(Vec2 offset, Color color = {0, 0, 0, 0.5f}) {
        shadowOffset_ = offset;
        shadowColor_ = color;
    }
    // The font in use (the fallback one when the named font is missing).
    Font* font() const;

    // The layout at `pixelsPerUnit` (the canvas scale factor), in pixels; fitted when
    // bestFit is on (its pixelSize says the size chosen).
    TextLayoutResult Layout(float pixelsPerUnit) const;

    void Paint(const GraphicPaint& p, std::vector<Quad2D>& out) override;
    void Reflect(FieldVisitor& v) override;

private:
    // The layout in a box of `boxPx` pixels at `pixelsPerUnit`, with the outline's and the
    // shadow's room taken off the box when fitting.
    TextLayoutResult LayoutIn(Vec2 boxPx, float pixelsPerUnit) const;
    int OutlinePixels(float pixelsPerUnit) const;

    std::string text_;
    std::string fontPath_ = "fonts/DejaVuSans";
    std::string alignmentName_ = "UpperLeft";
    int fontSize_ = 40;
    int minFontSize_ = 10;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    bool bestFit_ = false;
    float lineSpacing_ = 1;
    float outlineWidth_ = 0;
    Color outlineColor_{0.118f, 0.118f, 0.118f, 1};
    Vec2 shadowOffset_{0, 0};
    Color shadowColor_{0, 0, 0, 0.5f};
    mutable Font* font_ = nullptr;  // fonts live for the run
    mutable std::string loadedFontPath_;
    // The last fitted layout: a label is fitted again only when its text, box or size changes.
    struct FitKey {
        std::string text;
        Vec2 box;
        float pixelsPerUnit = 0;
        int fontSize = 0, minFontSize = 0, outline = 0;
        Vec2 shadow;
        Font* font = nullptr;
        bool wrap = false;
        float lineSpacing = 0;
        bool operator==(const FitKey&) const = default;
    };
    mutable FitKey fitKey_;
    mutable TextLayoutResult fitted_;
    mutable bool hasFitted_ = false;
};

}  // namespace hi
