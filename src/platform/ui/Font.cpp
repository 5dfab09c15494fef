/*
 * Turns TrueType bytes into metrics and textured glyphs, rasterising with stb_truetype and packing
 * the results into the font's own atlas. Load finds and caches a font by file, FromBytes checks
 * the bytes before the rasteriser sees them, and ByName adds a chain of fallbacks on top of Load.
 * Glyph goes from character to glyph index, to a coverage bitmap, optionally grown for an outline,
 * to a place in the atlas. The atlas pixels, the packing cursor and the glyph map are reset
 * together, so a uv taken earlier holds only until the next clear.
 */
#include "platform/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/Resources.h"
#include "platform/system/RegularFile.h"
#include "platform/ui/TrueTypeCheck.h"
#include "platform/ui/UIAssets.h"

#include <stb_truetype.h>

namespace hi {
namespace {

constexpr int kAtlasSize = 1024;
constexpr int kPadding = 1;  // empty pixels around each glyph, so bilinear sampling never bleeds

// Keyed by the resolved file path. A null value marks a file that was tried and gave no font, so
// users of the map must check for it.
std::unordered_map<std::string, std::unique_ptr<Font>>& Cache() {
    static std::unordered_map<std::string, std::unique_ptr<Font>> cache;
    return cache;
}

}  // namespace

struct Font::Impl {
    // info points into these bytes, so they must stay unchanged for as long as it is used;
    // FromBytes fills them before stbtt_InitFont.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    Texture2D atlas;
    std::map<std::tuple<char32_t, int, int>, AtlasGlyph> glyphs;  // by (character, px, outline px)
    int penX = 0, penY = 0, rowHeight = 0;                        // shelf packing: the current row's cursor

    int glyphCount = 0;  // glyphs the font declares: an index past them is a missing character

    // Converts font units to pixels so that ascent minus descent spans px: with ascent 1900 and
    // descent -500, px 24 gives 24 / 2400 = 0.01.
    float Scale(float px) const { return stbtt_ScaleForPixelHeight(&info, px); }

    // The glyph of a character, or 0 when the font lacks it (or its map points past its glyphs).
    int GlyphOf(char32_t cp) const {
        const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        return glyph > 0 && glyph < glyphCount ? glyph : 0;
    }

    void ClearAtlas() {
        std::fill(atlas.rgba.begin(), atlas.rgba.end(), 0);
        // Colour stays white even where alpha is 0, so filtering at a glyph's edge mixes in no
        // dark fringe and Blit has only alpha to write.
        for (std::size_t i = 0; i < atlas.rgba.size(); i += 4)
            atlas.rgba[i] = atlas.rgba[i + 1] = atlas.rgba[i + 2] = 255;
        glyphs.clear();
        penX = penY = rowHeight = 0;
        ++atlas.version;
    }

    // A free w x h place in the atlas; empties it when full.
    bool Allocate(int w, int h, int& x, int& y) {
        // The largest side that fits is 1022, since 1022 + 2 fills the atlas. Refusing a larger
        // glyph first keeps it from clearing the atlas for nothing.
        if (w + 2 * kPadding > kAtlasSize || h + 2 * kPadding > kAtlasSize) return false;
        if (penX + w + 2 * kPadding > kAtlasSize) {
            penX = 0;
            penY += rowHeight;
            rowHeight = 0;
        }
        // Tested after the row break, which may itself push penY too far down. ClearAtlas zeroes
        // the cursor, so the glyph then lands at (1, 1) through the same lines below.
        if (penY + h + 2 * kPadding > kAtlasSize) ClearAtlas();
        x = penX + kPadding;
        y = penY + kPadding;
        penX += w + 2 * kPadding;
        rowHeight = std::max(rowHeight, h + 2 * kPadding);
        return true;
    }

    void Blit(const std::vector<unsigned char>& alpha, int w, int h, int x, int y) {
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
                atlas.rgba[((static_cast<std::size_t>(y) + row) * kAtlasSize + x + col) * 4 + 3] =
                    alpha[static_cast<std::size_t>(row) * w + col];
    }

    AtlasGlyph Place(const std::vector<unsigned char>& alpha, int w, int h, Vec2 offset) {
        AtlasGlyph g;
        g.offset = offset;
        int x = 0, y = 0;
        // An empty or oversized bitmap keeps size 0 and leaves the version alone, as no pixel has
        // changed.
        if (w <= 0 || h <= 0 || !Allocate(w, h, x, y)) return g;
        Blit(alpha, w, h, x, y);
        ++atlas.version;
        g.size = {static_cast<float>(w), static_cast<float>(h)};
        g.uvMin = {static_cast<float>(x) / kAtlasSize, static_cast<float>(y) / kAtlasSize};
        g.uvMax = {static_cast<float>(x + w) / kAtlasSize, static_cast<float>(y + h) / kAtlasSize};
        return g;
    }

    struct Bitmap {
        std::vector<unsigned char> alpha;
        int w = 0, h = 0;
        Vec2 offset;
    };

    // The stand-in for a character the font lacks: an outlined box from the baseline to
    // about the height of a capital.
    Bitmap BoxBitmap(int px) const {
        Bitmap b;
        // At px 40 the box is 18 wide, with a stroke of 2 and a gap of 3 on its left. Advance
        // repeats the 0.45 and 0.075 factors and gives 18 + 2 * 3 = 24, so change them together.
        b.w = std::max(3, static_cast<int>(std::lround(px * 0.45f)));
        b.h = std::max(4, static_cast<int>(std::lround(ascent * Scale(static_cast<float>(px)) * 0.75f)));
        int stroke = std::max(1, px / 14);
        b.alpha.assign(static_cast<std::size_t>(b.w) * b.h, 0);
        for (int y = 0; y < b.h; ++y)
            for (int x = 0; x < b.w; ++x)
                if (x < stroke || y < stroke || x >= b.w - stroke || y >= b.h - stroke)
                    b.alpha[static_cast<std::size_t>(y) * b.w + x] = 255;
        b.offset = {static_cast<float>(std::lround(px * 0.075f)), static_cast<float>(-b.h)};
        return b;
    }

    Bitmap GlyphBitmap(int glyph, int px) const {
        Bitmap b;
        float scale = Scale(static_cast<float>(px));
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
        b.w = std::max(0, x1 - x0);
        b.h = std::max(0, y1 - y0);
        // A box larger than the atlas (a font's odd bounds) cannot be placed: nothing is drawn.
        if (b.w > kAtlasSize || b.h > kAtlasSize) b.w = b.h = 0;
        b.alpha.assign(static_cast<std::size_t>(b.w) * b.h, 0);
        if (b.w > 0 && b.h > 0)
            stbtt_MakeGlyphBitmap(&info, b.alpha.data(), b.w, b.h, b.w, scale, scale, glyph);
        // The box is measured from the pen with y down, so y0 is negative for a glyph that rises
        // above the baseline.
        b.offset = {static_cast<float>(x0), static_cast<float>(y0)};
        return b;
    }

    // `b` grown by `r` pixels all round: each pixel takes the strongest coverage within a
    // disc of radius r, softened over the disc's last pixel so the outline's edge is smooth.
    static Bitmap Dilate(const Bitmap& b, int r) {
        if (b.w <= 0 || b.h <= 0 || r <= 0) return b;
        Bitmap out;
        out.w = b.w + 2 * r;
        out.h = b.h + 2 * r;
        // Moving the corner back by r keeps the grown shape centred on the plain glyph when both
        // are drawn from the same pen position.
        out.offset = b.offset - Vec2{static_cast<float>(r), static_cast<float>(r)};
        out.alpha.assign(static_cast<std::size_t>(out.w) * out.h, 0);
        struct Tap {
            int dx, dy;
            float weight;
        };
        std::vector<Tap> taps;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                // Weight is 1 up to r - 0.5 from the centre and falls to 0 at r + 0.5. For r = 2,
                // tap (1, 1) weighs 1, (2, 0) weighs 0.5, (1, 2) about 0.26, and (2, 2) is
                // dropped.
                float weight = Clamp01(r + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)));
                if (weight > 0) taps.push_back({dx, dy, weight});
            }
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) {
                float best = 0;
                for (const Tap& t : taps) {
                    // The output has r extra pixels on each side, so x - r is the matching source
                    // column; taps outside the source add no coverage.
                    int sx = x - r + t.dx, sy = y - r + t.dy;
                    if (sx < 0 || sy < 0 || sx >= b.w || sy >= b.h) continue;
                    best = std::max(best, b.alpha[static_cast<std::size_t>(sy) * b.w + sx] * t.weight);
                }
                out.alpha[static_cast<std::size_t>(y) * out.w + x] =
                    static_cast<unsigned char>(std::lround(best));
            }
        return out;
    }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

Font* Font::Load(std::string_view path) {
    std::filesystem::path file = FindUIAsset(std::string(path) + ".ttf");
    // A path that resolves to no file is not cached, so a later call searches again.
    if (file.empty()) return nullptr;
    auto& cache = Cache();
    std::string key = file.string();
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    auto read = [](const std::filesystem::path& from) {
        std::string bytes, why;
        std::unique_ptr<Font> font;
        if (!ReadRegularFile(from, kFontFileLimit, bytes, why))
            Log::Error("font " + from.string() + ": " + why);
        else if (!(font = FromBytes(std::move(bytes), &why)))
            Log::Error("font " + from.string() + ": not a readable TrueType file (" + why + ")");
        return font;
    };
    std::unique_ptr<Font> font = read(file);
    // An overlay's font that cannot be used leaves the game's own of that name in its place.
    const std::filesystem::path shipped = Resources::BaseDir() / (std::string(path) + ".ttf");
    // With an error code, a failed file query counts as false instead of throwing.
    std::error_code ec;
    if (!font && shipped != file && std::filesystem::is_regular_file(shipped, ec)) {
        font = read(shipped);
        if (font) Log::Info("font " + key + ": using the game's own " + shipped.string());
    }
    // Stored under the path found first, even if the shipped file supplied the font, and also when
    // null, so later calls neither read nor log again.
    auto& slot = cache[key];
    slot = std::move(font);
    return slot.get();
}

std::unique_ptr<Font> Font::FromBytes(std::string bytes, std::string* why) {
    auto impl = std::make_unique<Impl>();
    impl->data.assign(bytes.begin(), bytes.end());
    // The rasteriser reads the file unchecked: it gets only a font that passed the check.
    const TrueTypeReport report = CheckTrueType(impl->data.data(), impl->data.size());
    if (!report.ok || !stbtt_InitFont(&impl->info, impl->data.data(), 0)) {
        if (why) *why = report.ok ? "the rasteriser refused it" : report.why;
        return nullptr;
    }
    impl->glyphCount = report.glyphs;
    // A zero offset is how stb_truetype marks an absent table, so it skips the unusable one;
    // without gpos it falls back to kern.
    if (!report.kernUsable) impl->info.kern = 0;
    if (!report.gposUsable) impl->info.gpos = 0;
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    impl->atlas.width = impl->atlas.height = kAtlasSize;
    impl->atlas.rgba.resize(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4);
    impl->ClearAtlas();
    return std::unique_ptr<Font>(new Font(std::move(impl)));
}

Font* Font::Default() {
    return Load(kDefaultPath);
}

// "Bold" tries Comfortaa-Bold, DejaVuSans-Bold, then DejaVuSans; other names fall back straight to
// DejaVuSans. The result is null if the last one fails too.
Font* Font::ByName(std::string_view nameOrPath) {
    bool bold = nameOrPath == "Bold";
    std::string path = bold ? kBoldPath : nameOrPath == "Regular" ? kRegularPath : std::string(nameOrPath);
    if (Font* f = Load(path)) return f;
    const char* fallback = bold ? "fonts/DejaVuSans-Bold" : kDefaultPath;
    static std::set<std::string> told;
    if (told.insert(std::string(nameOrPath)).second)
        Log::Error("font \"" + std::string(nameOrPath) + "\": no readable assets/" + path + ".ttf; using " +
                   fallback);
    if (Font* f = Load(fallback)) return f;
    return Default();
}

float Font::Ascent(float px) const {
    return impl_->ascent * impl_->Scale(px);
}
float Font::Descent(float px) const {
    return impl_->descent * impl_->Scale(px);
}
float Font::LineHeight(float px) const {
    // Descent is normally negative, so subtracting it adds the depth below the baseline.
    return (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->Scale(px);
}

bool Font::HasGlyph(char32_t cp) const {
    return impl_->GlyphOf(cp) != 0;
}

float Font::Advance(char32_t cp, float px) const {
    int glyph = impl_->GlyphOf(cp);
    if (glyph == 0) return std::lround(px * 0.45f) + 2 * std::lround(px * 0.075f);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
    return advance * impl_->Scale(px);
}

float Font::Kerning(char32_t left, char32_t right, float px) const {
    const int a = impl_->GlyphOf(left), b = impl_->GlyphOf(right);
    if (a == 0 || b == 0) return 0;
    return stbtt_GetGlyphKernAdvance(&impl_->info, a, b) * impl_->Scale(px);
}

Font::AtlasGlyph Font::Glyph(char32_t cp, int px, int outlinePx) {
    // A negative outline shares the entry of the plain glyph.
    auto key = std::make_tuple(cp, px, std::max(0, outlinePx));
    if (auto it = impl_->glyphs.find(key); it != impl_->glyphs.end()) return it->second;
    int glyph = impl_->GlyphOf(cp);
    Impl::Bitmap b = glyph == 0 ? impl_->BoxBitmap(px) : impl_->GlyphBitmap(glyph, px);
    if (outlinePx > 0) b = Impl::Dilate(b, outlinePx);
    AtlasGlyph g = impl_->Place(b.alpha, b.w, b.h, b.offset);
    // Stored only after Place, which may clear the map to make room; an entry made earlier would
    // be lost. Blanks are stored too, so a space is not rasterised again.
    impl_->glyphs[key] = g;
    return g;
}

const Texture2D* Font::atlas() const {
    return &impl_->atlas;
}

void Font::TrimAtlas() {
    // penY is the top of the current row, so this clears once a row starts below pixel 768, before
    // Allocate has to do it in the middle of a frame.
    if (impl_->penY > kAtlasSize * 3 / 4) impl_->ClearAtlas();
}

void Font::TrimAtlases() {
    // Reaches only fonts held by Load's cache; the owner of a font made by FromBytes must call
    // TrimAtlas itself.
    for (auto& [_, f] : Cache())
        if (f) f->TrimAtlas();
}

}  // namespace hi
