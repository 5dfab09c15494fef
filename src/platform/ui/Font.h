#pragma once
// A TrueType font and its glyph atlas. Glyphs are rasterised at the pixel size they are drawn
// at, on first use, into one RGBA atlas texture per font (white, coverage in alpha).
// A character the font lacks is drawn as a box.
//
// The game's faces go by name: "Bold" (numbers, titles) and "Regular" (captions) are the
// rounded display face, Comfortaa, under assets/fonts/. A face whose file is missing falls
// back to DejaVu Sans of the same weight, with one log line.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/DrawList2D.h"
#include "platform/scene/Math.h"

namespace hi {

class Font {
public:
    // The font "PATH.ttf" under the assets (overlay first), loaded once; nullptr if absent or
    // unreadable (logged once).
    static Font* Load(std::string_view path);
    // A font from a TrueType file's bytes, checked first; nullptr with `why` when it is not one
    // the game can draw safely (not cached: Load keeps the game's fonts).
    static std::unique_ptr<Font> FromBytes(std::string bytes, std::string* why);
    // The game's font, "fonts/DejaVuSans".
    static Font* Default();
    static constexpr const char* kDefaultPath = "fonts/DejaVuSans";
    static constexpr const char* kBoldPath = "fonts/Comfortaa-Bold";
    static constexpr const char* kRegularPath = "fonts/Comfortaa-Regular";
    // The font a Text's "font" field names: "Bold", "Regular", or a path as for Load. When
    // it is missing, DejaVu Sans (bold for "Bold"), logged once per name.
    static Font* ByName(std::string_view nameOrPath);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Vertical metrics at `px` pixels per em, in pixels.
    float Ascent(float px) const;
    float Descent(float px) const;  // negative: below the baseline
    float LineHeight(float px) const;
    bool HasGlyph(char32_t cp) const;
    // Horizontal advance of `cp` in pixels, the box's advance for a missing glyph.
    float Advance(char32_t cp, float px) const;
    float Kerning(char32_t left, char32_t right, float px) const;

    struct AtlasGlyph {
        Vec2 offset;  // top-left of the bitmap from the pen on the baseline, pixels, y down
        Vec2 size;    // bitmap size in pixels (0 for blanks)
        Vec2 uvMin, uvMax;
    };
    // The glyph of `cp` rasterised at `px` (whole pixels), added to the atlas on first use.
    // With `outlinePx` > 0, the glyph grown by that many pixels all round (a text's outline,
    // drawn under the glyph itself).
    AtlasGlyph Glyph(char32_t cp, int px, int outlinePx = 0);
    const Texture2D* atlas() const;
    // Empties the atlas if it is nearly full; called between frames so that no quad of the
    // frame being built points at a slot that gets reused.
    void TrimAtlas();
    // TrimAtlas on every loaded font.
    static void TrimAtlases();

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace hi
