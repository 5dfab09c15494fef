#pragma once
// What the UI hands to the renderer each frame: textured, tinted quads in screen pixels,
// drawn after the 3D scene in list order (later quads on top).

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/Math.h"

namespace hi {

// A CPU-side RGBA image (sprites, the font atlas, generated shapes). The renderer uploads
// it on first use and again whenever `version` changes.
struct Texture2D {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
    std::uint32_t version = 0;
    // Sprites shown far below their file size (icons drawn at 2x) need mipmaps to stay
    // smooth; the font atlas, which changes often and is drawn 1:1, goes without.
    bool mipmaps = false;
    // Kept on the GPU for the whole run once uploaded: the pictures from files, which live as
    // long. Other textures leave when unused for a while.
    bool resident = false;
};

struct Quad2D {
    Vec2 min;  // top-left corner, pixels, origin at the window's top left
    Vec2 max;  // bottom-right corner
    Vec2 uvMin{0, 0};
    Vec2 uvMax{1, 1};
    const Texture2D* texture = nullptr;  // nullptr: plain colour
    Color color{1, 1, 1, 1};
    bool grey = false;  // the grey material: drawn desaturated
    // Clip rectangle in pixels (scroll views); max < min means no clipping.
    Vec2 clipMin{0, 0};
    Vec2 clipMax{-1, -1};
};

struct DrawList2D {
    std::vector<Quad2D> quads;
    void Clear() { quads.clear(); }
};

// The frame's UI draw list: filled by the UI during the frame, drawn and cleared by the
// renderer (left untouched headless). A deferred fill runs here, on first use.
DrawList2D& FrameDrawList2D();

// Empties the frame's list and has `fill` fill it when the list is next used, so a frame
// nobody looks at (headless) is never filled. `fill` must stay callable until it runs or
// CancelFrameDrawList2DFill is called.
void DeferFrameDrawList2DFill(std::function<void(DrawList2D&)> fill);
// Drops a deferred fill that has not run; the list stays as it is.
void CancelFrameDrawList2DFill();

}  // namespace hi
