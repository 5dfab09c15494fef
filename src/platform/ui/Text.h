#pragma once
// A text label: UTF-8, one font, one size and colour, wrapped and aligned in its rectangle.
//
// JSON fields (besides Graphic's "color" and "raycastTarget", which is false by default):
//   "text": "Loading…"
//   "font": "fonts/DejaVuSans"   a TrueType file under assets/ without ".ttf"
//   "fontSize": 40               canvas units per em
//   "alignment": "UpperLeft"     UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter,
//                                MiddleRight, LowerLeft, LowerCenter, LowerRight
//   "wrap": true                 wrap at the rectangle's width (false: lines run past it)
//   "lineSpacing": 1.0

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
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    bool wrap() const { return wrap_; }
    void SetWrap(bool on) { wrap_ = on; }
    // The font in use (the default one when the named font is missing).
    Font* font() const;

    // The layout at `pixelsPerUnit` (the canvas scale factor), in pixels.
    TextLayoutResult Layout(float pixelsPerUnit) const;

    void Paint(const GraphicPaint& p, std::vector<Quad2D>& out) override;
    void Reflect(FieldVisitor& v) override;

private:
    std::string text_;
    std::string fontPath_ = "fonts/DejaVuSans";
    std::string alignmentName_ = "UpperLeft";
    int fontSize_ = 40;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    float lineSpacing_ = 1;
    mutable Font* font_ = nullptr;  // fonts live for the run
    mutable std::string loadedFontPath_;
};

}  // namespace hi
