/*
 * Turns an asset path into one shared sprite per PNG file and draws three white shapes in code.
 * Load takes the picture's size from the file and its scale and insets from the folder's
 * description, then caches the result; texture() reads the file again and decodes it on first use.
 * Failures are remembered too, as a null cache entry or a one-pixel texture, so a bad file is not
 * retried. The caches are unlocked statics and texture() fills a mutable member from a const
 * method, so calls must not overlap between threads.
 */
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <unordered_map>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/ImageFile.h"
#include "platform/system/RegularFile.h"
#include "platform/ui/UIAssets.h"

#include <nlohmann/json.hpp>

namespace hi {
namespace {

// Sprites by file; they are never unloaded, so pointers to them stay valid for the run.
std::unordered_map<std::string, std::unique_ptr<Sprite>>& Cache() {
    static std::unordered_map<std::string, std::unique_ptr<Sprite>> cache;
    return cache;
}

// Holds only sprites that loaded: Load appends after a success, and nothing is removed, so an
// index keeps its meaning while the list grows.
std::vector<const Sprite*>& LoadOrder() {
    static std::vector<const Sprite*> order;
    return order;
}

std::unique_ptr<Texture2D> MakeDisc(int size) {
    auto t = std::make_unique<Texture2D>();
    t->resident = true;
    t->width = t->height = size;
    // Every byte starts at 255, so colour stays white right up to the edge and only alpha is
    // rewritten below.
    t->rgba.assign(static_cast<std::size_t>(size) * size * 4, 255);
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            // Alpha falls from 1 to 0 over one pixel around the radius: a pixel centre exactly on
            // it gets 0.5. With size 128, r is 64 and the corner pixel lies about 89.8 away, which
            // clamps to 0.
            float coverage = Clamp01(r - std::sqrt(dx * dx + dy * dy) + 0.5f);
            t->rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(coverage * 255));
        }
    return t;
}

// A white texture whose alpha is the share of each pixel inside `poly` (points in 0..1,
// y down), from 4 x 4 samples per pixel.
std::unique_ptr<Texture2D> MakePolygon(int size, const std::vector<Vec2>& poly) {
    // Even-odd test: counts the edges crossed to the right of p. Comparing both ends with the same
    // strict test counts a shared corner once and skips horizontal edges, so the division never
    // sees equal y values.
    auto inside = [&](Vec2 p) {
        bool in = false;
        for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
            if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
                p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
                in = !in;
        return in;
    };
    auto t = std::make_unique<Texture2D>();
    t->resident = true;
    t->width = t->height = size;
    t->rgba.assign(static_cast<std::size_t>(size) * size * 4, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside({(x + (sx + 0.5f) / 4) / size, (y + (sy + 0.5f) / 4) / size});
            // All 16 samples inside give 255; 8 of them give 127, as the division drops the
            // fraction.
            t->rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
                static_cast<std::uint8_t>(hits * 255 / 16);
        }
    return t;
}

// How the sprites of one folder are shown, from its "sprites.json".
struct FolderInfo {
    float pixelsPerUnit = 1;
    std::unordered_map<std::string, Vec4> borders;
};

// The folder's description, read once; a malformed file is logged once and ignored.
const FolderInfo& InfoOf(const std::string& folder) {
    static std::unordered_map<std::string, FolderInfo> cache;
    if (auto it = cache.find(folder); it != cache.end()) return it->second;
    // The entry is made before the file is looked for, so a folder without a description is
    // remembered with the defaults. References into an unordered_map survive later insertions,
    // which lets callers keep the result.
    FolderInfo& info = cache[folder];
    std::string relative = folder.empty() ? "sprites.json" : folder + "/sprites.json";
    std::filesystem::path file = FindUIAsset(relative);
    if (file.empty()) return info;
    // Resets the whole entry, so one bad border also drops the scale and the borders read before
    // it.
    auto fail = [&](const std::string& what) {
        Log::Error("sprites " + file.string() + ": " + what);
        info = {};
        return std::cref(info);
    };
    std::string text, why;
    if (!ReadRegularFile(file, kSmallFileLimit, text, why)) return fail(why);
    // With exceptions off, a syntax error gives a discarded value, which the object test below
    // rejects.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return fail("not a JSON object");
    if (auto ppu = j.find("pixelsPerUnit"); ppu != j.end()) {
        if (!ppu->is_number() || ppu->get<float>() <= 0)
            return fail("\"pixelsPerUnit\" must be a number above 0");
        info.pixelsPerUnit = ppu->get<float>();
    }
    if (auto borders = j.find("borders"); borders != j.end()) {
        if (!borders->is_object()) return fail("\"borders\" must be an object of name: [l, t, r, b]");
        for (auto& [name, b] : borders->items()) {
            if (!b.is_array() || b.size() != 4 || !std::all_of(b.begin(), b.end(), [](auto& v) {
                    return v.is_number() && v.template get<float>() >= 0;
                }))
                return fail("border of \"" + name +
                            "\" must be [left, top, right, bottom] in pixels, each >= 0");
            info.borders[name] = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
        }
    }
    return info;
}

}  // namespace

// The size is read from texture_, not from the moved-from parameter; this works because texture_
// is declared before size_. The texture must not be null.
Sprite::Sprite(std::string name, std::unique_ptr<Texture2D> texture, Vec4 border, float pixelsPerUnit)
    : name_(std::move(name)),
      texture_(std::move(texture)),
      size_{static_cast<float>(texture_->width), static_cast<float>(texture_->height)},
      border_(border),
      pixelsPerUnit_(pixelsPerUnit) {}

// Leaves texture_ null, which is the sign texture() uses to read the file.
Sprite::Sprite(std::string name, std::string file, int width, int height, Vec4 border, float pixelsPerUnit)
    : name_(std::move(name)),
      file_(std::move(file)),
      size_{static_cast<float>(width), static_cast<float>(height)},
      border_(border),
      pixelsPerUnit_(pixelsPerUnit) {}

const Texture2D* Sprite::texture() const {
    if (texture_) return texture_.get();
    // Set before reading, so a failed read also leaves a texture behind and later calls return at
    // once.
    texture_ = std::make_unique<Texture2D>();
    texture_->version = 1;
    texture_->resident = true;
    int w = 0, h = 0;
    std::string bytes, why;
    std::vector<std::uint8_t> rgba;
    // The decoded size must equal the one found by Load, because size() and the border check
    // already rest on it.
    if (ReadRegularFile(file_, kMediaFileLimit, bytes, why) && DecodePng(bytes, w, h, rgba, why) &&
        w == static_cast<int>(size_.x) && h == static_cast<int>(size_.y)) {
        texture_->width = w;
        texture_->height = h;
        texture_->rgba = std::move(rgba);
        texture_->mipmaps = true;
    } else {
        Log::Error("sprite " + file_ + ": not a readable PNG (" + (why.empty() ? "its size changed" : why) +
                   ")");
        // Only the texture shrinks to one pixel; size() keeps reporting the picture's first size.
        texture_->width = texture_->height = 1;
        texture_->rgba.assign(4, 0);
    }
    return texture_.get();
}

const Sprite* Sprite::Load(std::string_view path) {
    std::filesystem::path file = FindUIAsset(std::string(path) + ".png");
    // A missing file is not cached, so it is looked for again on the next call.
    if (file.empty()) return nullptr;
    auto& cache = Cache();
    std::string key = file.string();
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    // The header only: the pixels wait until the sprite is first drawn.
    int w = 0, h = 0;
    std::string bytes, why;
    if (!ReadRegularFile(file, kMediaFileLimit, bytes, why) || !PngSize(bytes, w, h, why)) {
        Log::Error("sprite " + key + ": not a readable PNG (" + why + ")");
        cache[key] = nullptr;
        return nullptr;
    }
    std::string name(path);
    std::size_t slash = name.rfind('/');
    // "ui/sprites/coin" splits into folder "ui/sprites" and border key "coin"; a path without a
    // slash uses the empty folder.
    const FolderInfo& info = InfoOf(slash == std::string::npos ? std::string() : name.substr(0, slash));
    auto border = info.borders.find(slash == std::string::npos ? name : name.substr(slash + 1));
    Vec4 b = border == info.borders.end() ? Vec4{} : border->second;
    // Insets that leave no middle would fold the picture over itself.
    if (b.x + b.z > w || b.y + b.w > h) {
        // Insets of 20 and 20 on a picture 32 wide end up here, while 16 and 16 pass. The sprite
        // still loads, without a border.
        Log::Error("sprite " + key + ": border wider than the picture (" + std::to_string(w) + " x " +
                   std::to_string(h) + "), ignored");
        b = {};
    }
    auto& slot = cache[key];
    slot = std::make_unique<Sprite>(name, key, w, h, b, info.pixelsPerUnit);
    LoadOrder().push_back(slot.get());
    return slot.get();
}

std::size_t Sprite::LoadedCount() {
    return LoadOrder().size();
}

// The index is not checked: i must be below LoadedCount().
const Sprite* Sprite::LoadedAt(std::size_t i) {
    return LoadOrder()[i];
}

// Built on the first call and kept outside the cache, so generated shapes do not show up in
// LoadedAt.
const Sprite* Sprite::Circle() {
    static const Sprite circle("circle", MakeDisc(128));
    return &circle;
}

const Sprite* Sprite::Star() {
    static const Sprite star("star", [] {
        std::vector<Vec2> points;
        // Ten corners 36 degrees apart alternate between radius 0.5 and 0.2. As y grows downward,
        // -90 degrees is the top: the first corner is (0.5, 0.03), and the lowest tips reach y of
        // about 0.93.
        for (int i = 0; i < 10; ++i) {
            float angle = (-90 + 36 * i) * kDeg2Rad;
            float r = i % 2 ? 0.2f : 0.5f;
            points.push_back({0.5f + r * std::cos(angle), 0.53f + r * std::sin(angle)});
        }
        return MakePolygon(128, points);
    }());
    return &star;
}

const Sprite* Sprite::Diamond() {
    static const Sprite diamond("diamond", MakePolygon(128, {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}}));
    return &diamond;
}

}  // namespace hi
