#include "platform/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/log/Log.h"
#include "platform/ui/UIAssets.h"

#include <stb_truetype.h>

namespace hi {
namespace {

constexpr int kAtlasSize = 1024;
constexpr int kPadding = 1;  // empty pixels around each glyph, so bilinear sampling never bleeds

std::unordered_map<std::string, std::unique_ptr<Font>>& Cache() {
    static std::unordered_map<std::string, std::unique_ptr<Font>> cache;
    return cache;
}

}  // namespace

struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    Texture2D atlas;
    std::map<std::pair<char32_t, int>, AtlasGlyph> glyphs;
    int penX = 0, penY = 0, rowHeight = 0;  // shelf packing: the current row's cursor

    float Scale(float px) const { return stbtt_ScaleForPixelHeight(&info, px); }

    void ClearAtlas() {
        std::fill(atlas.rgba.begin(), atlas.rgba.end(), 0);
        for (std::size_t i = 0; i < atlas.rgba.size(); i += 4)
            atlas.rgba[i] = atlas.rgba[i + 1] = atlas.rgba[i + 2] = 255;
        glyphs.clear();
        penX = penY = rowHeight = 0;
        ++atlas.version;
    }

    // A free w x h place in the atlas; empties it when full.
    bool Allocate(int w, int h, int& x, int& y) {
        if (w + 2 * kPadding > kAtlasSize || h + 2 * kPadding > kAtlasSize) return false;
        if (penX + w + 2 * kPadding > kAtlasSize) {
            penX = 0;
            penY += rowHeight;
            rowHeight = 0;
        }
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
        if (w <= 0 || h <= 0 || !Allocate(w, h, x, y)) return g;
        Blit(alpha, w, h, x, y);
        ++atlas.version;
        g.size = {static_cast<float>(w), static_cast<float>(h)};
        g.uvMin = {static_cast<float>(x) / kAtlasSize, static_cast<float>(y) / kAtlasSize};
        g.uvMax = {static_cast<float>(x + w) / kAtlasSize, static_cast<float>(y + h) / kAtlasSize};
        return g;
    }

    // The stand-in for a character the font lacks: an outlined box from the baseline to
    // about the height of a capital.
    AtlasGlyph BoxGlyph(int px) {
        int w = std::max(3, static_cast<int>(std::lround(px * 0.45f)));
        int h = std::max(4, static_cast<int>(std::lround(ascent * Scale(static_cast<float>(px)) * 0.75f)));
        int stroke = std::max(1, px / 14);
        std::vector<unsigned char> alpha(static_cast<std::size_t>(w) * h, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x < stroke || y < stroke || x >= w - stroke || y >= h - stroke)
                    alpha[static_cast<std::size_t>(y) * w + x] = 255;
        float margin = std::lround(px * 0.075f);
        return Place(alpha, w, h, {margin, static_cast<float>(-h)});
    }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

Font* Font::Load(std::string_view path) {
    std::filesystem::path file = FindUIAsset(std::string(path) + ".ttf");
    if (file.empty()) return nullptr;
    auto& cache = Cache();
    std::string key = file.string();
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    auto impl = std::make_unique<Impl>();
    std::ifstream in(file, std::ios::binary);
    impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    int offset = impl->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        Log::Error("font " + key + ": not a readable TrueType file");
        cache[key] = nullptr;
        return nullptr;
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    impl->atlas.width = impl->atlas.height = kAtlasSize;
    impl->atlas.rgba.resize(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4);
    impl->ClearAtlas();
    auto& slot = cache[key];
    slot.reset(new Font(std::move(impl)));
    return slot.get();
}

Font* Font::Default() {
    return Load(kDefaultPath);
}

float Font::Ascent(float px) const {
    return impl_->ascent * impl_->Scale(px);
}
float Font::Descent(float px) const {
    return impl_->descent * impl_->Scale(px);
}
float Font::LineHeight(float px) const {
    return (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->Scale(px);
}

bool Font::HasGlyph(char32_t cp) const {
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)) != 0;
}

float Font::Advance(char32_t cp, float px) const {
    int glyph = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
    if (glyph == 0) return std::lround(px * 0.45f) + 2 * std::lround(px * 0.075f);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
    return advance * impl_->Scale(px);
}

float Font::Kerning(char32_t left, char32_t right, float px) const {
    return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right)) *
           impl_->Scale(px);
}

Font::AtlasGlyph Font::Glyph(char32_t cp, int px) {
    auto key = std::make_pair(cp, px);
    if (auto it = impl_->glyphs.find(key); it != impl_->glyphs.end()) return it->second;
    AtlasGlyph g;
    int glyph = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
    if (glyph == 0) {
        g = impl_->BoxGlyph(px);
    } else {
        float scale = impl_->Scale(static_cast<float>(px));
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
        int w = x1 - x0, h = y1 - y0;
        std::vector<unsigned char> alpha(static_cast<std::size_t>(std::max(w, 0)) * std::max(h, 0));
        if (w > 0 && h > 0) stbtt_MakeGlyphBitmap(&impl_->info, alpha.data(), w, h, w, scale, scale, glyph);
        g = impl_->Place(alpha, w, h, {static_cast<float>(x0), static_cast<float>(y0)});
    }
    impl_->glyphs[key] = g;
    return g;
}

const Texture2D* Font::atlas() const {
    return &impl_->atlas;
}

void Font::TrimAtlas() {
    if (impl_->penY > kAtlasSize * 3 / 4) impl_->ClearAtlas();
}

void Font::TrimAtlases() {
    for (auto& [_, f] : Cache())
        if (f) f->TrimAtlas();
}

}  // namespace hi
