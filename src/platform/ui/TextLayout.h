#pragma once
// Places the characters of a UTF-8 text in a box: line breaks, word wrapping and alignment.
// All units are pixels; y grows downward from the box's top edge.

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Math.h"

namespace hi {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// "UpperLeft" ... "LowerRight"; false for other names.
bool TextAnchorFromName(std::string_view name, TextAnchor& out);
const char* TextAnchorName(TextAnchor a);

// Decodes UTF-8; a malformed sequence gives U+FFFD for its first byte.
std::u32string DecodeUtf8(std::string_view text);

struct TextLayoutParams {
    float pixelSize = 16;  // pixels per em
    Vec2 box{0, 0};        // width and height of the box
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       // break lines that would pass the box's width at spaces
    float lineSpacing = 1;  // multiple of the font's line height
};

struct LaidGlyph {
    char32_t codepoint;
    Vec2 pen;  // the pen on the baseline where the glyph starts
    int line;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;  // visible characters only (no line breaks)
    std::vector<std::u32string> lines;
    std::vector<float> lineWidths;
    float height = 0;        // of all lines
    float pixelSize = 0;     // the size laid out at (FitText may have shrunk it)
    bool brokeWord = false;  // a word wider than the box had to be cut across lines
};

TextLayoutResult LayoutText(const Font& font, std::string_view utf8, const TextLayoutParams& p);

// Whether `r` stays inside a box of `box` pixels: no line wider, not taller, no word cut.
bool FitsBox(const TextLayoutResult& r, Vec2 box);

// The layout at the largest whole pixel size from p.pixelSize down to `minPixelSize` that
// fits p.box (FitsBox); the one at minPixelSize when none does. Shrinking is preferred to
// cutting a word, so a label only breaks inside a word once it cannot get any smaller.
TextLayoutResult FitText(const Font& font, std::string_view utf8, const TextLayoutParams& p,
                         float minPixelSize);

}  // namespace hi
