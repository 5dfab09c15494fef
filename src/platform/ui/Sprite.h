#pragma once
// Pictures for images: PNG files under assets/ and generated shapes. Sprites are loaded once
// and live for the whole run, so a `const Sprite*` may be kept anywhere.
//
//   const Sprite* coin = Sprite::Load("ui/sprites/coin");   // assets/ui/sprites/coin.png
//
// A folder of sprites may hold "sprites.json" saying how its files are meant to be shown:
//   {"pixelsPerUnit": 2,                       file pixels per canvas unit (drawn at 2x)
//    "borders": {"panel": [l, t, r, b], ...}}  nine-slice insets in file pixels
// Without it a sprite has 1 pixel per unit and no border.

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/DrawList2D.h"
#include "platform/scene/Math.h"

namespace hi {

class Sprite {
public:
    // The sprite of "PATH.png" under the assets (the overlay folder first), or nullptr when
    // there is none; a file that cannot be decoded is logged once and gives nullptr.
    static const Sprite* Load(std::string_view path);
    // The sprites loaded from files so far, in the order they were first asked for.
    static std::size_t LoadedCount();
    static const Sprite* LoadedAt(std::size_t i);
    // A white anti-aliased disc filling its texture; its quarters serve as rounded corners.
    static const Sprite* Circle();
    // A white five-pointed star (point up) and a white diamond, filling their textures.
    static const Sprite* Star();
    static const Sprite* Diamond();

    // The pixels, decoded from the file the first time they are drawn: a headless run, or a
    // window never opened, never pays for them. A file whose pixels turn out unreadable is
    // logged once and drawn as one transparent pixel.
    const Texture2D* texture() const;
    // Size in pixels of the picture.
    Vec2 size() const { return size_; }
    const std::string& name() const { return name_; }
    // Nine-slice insets in file pixels: x left, y top, z right, w bottom (all 0: none).
    Vec4 border() const { return border_; }
    bool hasBorder() const { return border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0; }
    // File pixels per canvas unit: the size the picture is meant to be shown at is size() / this.
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    Sprite(std::string name, std::unique_ptr<Texture2D> texture, Vec4 border = {}, float pixelsPerUnit = 1);
    // A picture of `width` x `height` pixels in `file`, decoded when first drawn.
    Sprite(std::string name, std::string file, int width, int height, Vec4 border, float pixelsPerUnit);

private:
    std::string name_;
    std::string file_;  // where the pixels are; empty for generated pictures
    mutable std::unique_ptr<Texture2D> texture_;
    Vec2 size_;
    Vec4 border_;
    float pixelsPerUnit_ = 1;
};

}  // namespace hi
