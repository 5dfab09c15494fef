#pragma once
// Pictures for images: PNG files under assets/ and generated shapes. Sprites are loaded once
// and live for the whole run, so a `const Sprite*` may be kept anywhere.
//
//   const Sprite* coin = Sprite::Load("sprites/coin");   // assets/sprites/coin.png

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
    // A white anti-aliased disc filling its texture; its quarters serve as rounded corners.
    static const Sprite* Circle();
    // A white five-pointed star (point up) and a white diamond, filling their textures.
    static const Sprite* Star();
    static const Sprite* Diamond();

    const Texture2D* texture() const { return texture_.get(); }
    // Size in pixels of the picture.
    Vec2 size() const { return {static_cast<float>(texture_->width), static_cast<float>(texture_->height)}; }
    const std::string& name() const { return name_; }

    Sprite(std::string name, std::unique_ptr<Texture2D> texture);

private:
    std::string name_;
    std::unique_ptr<Texture2D> texture_;
};

}  // namespace hi
