#pragma once
// Draws the frame's 2D draw list in software, as the renderer would, so tests can look at
// the pixels the UI produces without a window.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/DrawList2D.h"

namespace hi::test {

struct RasterImage {
    int width = 0, height = 0;
    std::vector<float> rgb;  // width * height * 3, rows top to bottom
    Color At(int x, int y) const;
    // Writes a PNG (for a person to look at); false when it cannot.
    bool WritePng(const std::string& path) const;
};

// Every quad of `list` over a `background` image of width x height pixels.
RasterImage Rasterize(const DrawList2D& list, int width, int height, Color background = {0, 0, 0, 1});

}  // namespace hi::test
