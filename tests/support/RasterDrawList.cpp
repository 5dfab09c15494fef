/*
 * Paints a draw list into a float RGB image in software. Rasterize fills the image with the
 * background, then walks the quads in list order, so a later quad covers an earlier one. Textured
 * quads take their colour from Sample, and each pixel is blended straight into the shared buffer.
 * At and WritePng read that buffer afterwards.
 */
#include "RasterDrawList.h"

#include <algorithm>
#include <cmath>

#include <stb_image_write.h>

namespace hi::test {
namespace {

Color Sample(const Texture2D& t, Vec2 uv) {
    float fx = uv.x * t.width - 0.5f, fy = uv.y * t.height - 0.5f;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float ax = fx - x0, ay = fy - y0;
    auto texel = [&](int x, int y) {
        x = std::clamp(x, 0, t.width - 1);
        y = std::clamp(y, 0, t.height - 1);
        const std::uint8_t* p = &t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4];
        return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    };
    Color c00 = texel(x0, y0), c10 = texel(x0 + 1, y0), c01 = texel(x0, y0 + 1), c11 = texel(x0 + 1, y0 + 1);
    auto mix = [](Color a, Color b, float k) {
        return Color{a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k,
                     a.a + (b.a - a.a) * k};
    };
    return mix(mix(c00, c10, ax), mix(c01, c11, ax), ay);
}

}  // namespace

// There is no range check: x must lie in 0..width-1 and y in 0..height-1. Alpha is 1 because the
// image stores none.
Color RasterImage::At(int x, int y) const {
    const float* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2], 1};
}

bool RasterImage::WritePng(const std::string& path) const {
    std::vector<std::uint8_t> bytes(rgb.size());
    for (std::size_t i = 0; i < rgb.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(std::lround(std::clamp(rgb[i], 0.0f, 1.0f) * 255));
    return stbi_write_png(path.c_str(), width, height, 3, bytes.data(), width * 3) != 0;
}

RasterImage Rasterize(const DrawList2D& list, int width, int height, Color background) {
    RasterImage img;
    img.width = width;
    img.height = height;
    img.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < img.rgb.size(); i += 3) {
        img.rgb[i] = background.r;
        img.rgb[i + 1] = background.g;
        img.rgb[i + 2] = background.b;
    }
    for (const Quad2D& q : list.quads) {
        Vec2 lo = q.min, hi = q.max;
        // A clip rectangle whose max is below its min on either axis means no clipping. Equal min
        // and max is a real clip that leaves no pixels.
        if (q.clipMax.x >= q.clipMin.x && q.clipMax.y >= q.clipMin.y) {
            lo = {std::max(lo.x, q.clipMin.x), std::max(lo.y, q.clipMin.y)};
            hi = {std::min(hi.x, q.clipMax.x), std::min(hi.y, q.clipMax.y)};
        }
        // A pixel is drawn when its centre lies in [lo, hi). From 1.5 to 3.5 that is pixels 1 and
        // 2; a neighbour starting at 3.5 begins with pixel 3, so a shared edge isn't blended
        // twice.
        int x0 = std::max(0, static_cast<int>(std::ceil(lo.x - 0.5f))),
            x1 = std::min(width, static_cast<int>(std::ceil(hi.x - 0.5f)));
        int y0 = std::max(0, static_cast<int>(std::ceil(lo.y - 0.5f))),
            y1 = std::min(height, static_cast<int>(std::ceil(hi.y - 0.5f)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Measured from the unclipped quad, so clipping cuts the texture instead of
                // squeezing it. A quad of zero width or height covers no pixel and never reaches
                // this division.
                Vec2 t{(x + 0.5f - q.min.x) / (q.max.x - q.min.x),
                       (y + 0.5f - q.min.y) / (q.max.y - q.min.y)};
                Color c = q.color;
                if (q.texture) {
                    Color s = Sample(*q.texture, {q.uvMin.x + (q.uvMax.x - q.uvMin.x) * t.x,
                                                  q.uvMin.y + (q.uvMax.y - q.uvMin.y) * t.y});
                    c = {c.r * s.r, c.g * s.g, c.b * s.b, c.a * s.a};
                }
                if (q.grey) {
                    float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
                    c = {l, l, l, c.a};
                }
                float* p = &img.rgb[(static_cast<std::size_t>(y) * width + x) * 3];
                p[0] += (c.r - p[0]) * c.a;
                p[1] += (c.g - p[1]) * c.a;
                p[2] += (c.b - p[2]) * c.a;
            }
    }
    return img;
}

}  // namespace hi::test
