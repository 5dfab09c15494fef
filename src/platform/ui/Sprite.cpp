#include "platform/ui/Sprite.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/log/Log.h"
#include "platform/ui/UIAssets.h"

#include <stb_image.h>

namespace hi {
namespace {

// Sprites by file; they are never unloaded, so pointers to them stay valid for the run.
std::unordered_map<std::string, std::unique_ptr<Sprite>>& Cache() {
    static std::unordered_map<std::string, std::unique_ptr<Sprite>> cache;
    return cache;
}

std::unique_ptr<Texture2D> MakeDisc(int size) {
    auto t = std::make_unique<Texture2D>();
    t->width = t->height = size;
    t->rgba.assign(static_cast<std::size_t>(size) * size * 4, 255);
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            float coverage = Clamp01(r - std::sqrt(dx * dx + dy * dy) + 0.5f);
            t->rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(coverage * 255));
        }
    return t;
}

// A white texture whose alpha is the share of each pixel inside `poly` (points in 0..1,
// y down), from 4 x 4 samples per pixel.
std::unique_ptr<Texture2D> MakePolygon(int size, const std::vector<Vec2>& poly) {
    auto inside = [&](Vec2 p) {
        bool in = false;
        for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
            if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
                p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
                in = !in;
        return in;
    };
    auto t = std::make_unique<Texture2D>();
    t->width = t->height = size;
    t->rgba.assign(static_cast<std::size_t>(size) * size * 4, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside({(x + (sx + 0.5f) / 4) / size, (y + (sy + 0.5f) / 4) / size});
            t->rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
                static_cast<std::uint8_t>(hits * 255 / 16);
        }
    return t;
}

}  // namespace

Sprite::Sprite(std::string name, std::unique_ptr<Texture2D> texture)
    : name_(std::move(name)), texture_(std::move(texture)) {}

const Sprite* Sprite::Load(std::string_view path) {
    std::filesystem::path file = FindUIAsset(std::string(path) + ".png");
    if (file.empty()) return nullptr;
    auto& cache = Cache();
    std::string key = file.string();
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(key.c_str(), &w, &h, &channels, 4);
    if (!data) {
        Log::Error("sprite " + key + ": not a readable PNG");
        cache[key] = nullptr;
        return nullptr;
    }
    auto tex = std::make_unique<Texture2D>();
    tex->width = w;
    tex->height = h;
    tex->rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    tex->version = 1;
    stbi_image_free(data);
    auto& slot = cache[key];
    slot = std::make_unique<Sprite>(std::string(path), std::move(tex));
    return slot.get();
}

const Sprite* Sprite::Circle() {
    static const Sprite circle("circle", MakeDisc(128));
    return &circle;
}

const Sprite* Sprite::Star() {
    static const Sprite star("star", [] {
        std::vector<Vec2> points;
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
