#pragma once
// Checks a TrueType font file before the rasteriser sees it. The rasteriser trusts every offset
// and count in the file (a font cut short makes it read past the end), so each table it reads,
// each character map it may search, every glyph outline and the kerning data are checked
// against the file's bytes here first. A font that fails is refused with the reason; kerning
// data that fails is only switched off, the font is still used.
//
//   TrueTypeReport r = CheckTrueType(bytes.data(), bytes.size());
//   if (!r.ok) Log::Error(file + ": " + r.why);

#include <cstddef>
#include <string>

namespace hi {

struct TrueTypeReport {
    bool ok = false;
    std::string why;          // when not ok: what is wrong, in a few words
    int glyphs = 0;           // the number of glyphs the font declares
    bool kernUsable = false;  // the 'kern' table is there and sound
    bool gposUsable = false;  // the 'GPOS' table is there and sound
};

TrueTypeReport CheckTrueType(const unsigned char* data, std::size_t size);

}  // namespace hi
