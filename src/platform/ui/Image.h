#pragma once
// A picture or a plain shape filling its rectangle.
//
// JSON fields (besides Graphic's "color" and "raycastTarget"):
//   "sprite": "sprites/coin"      a PNG under assets/ without ".png"; empty (default): a shape
//   "shape": "rect"               without a sprite: "rect" (default), "roundedRect", "circle",
//                                 "star", "diamond"
//   "cornerRadius": 24            canvas units, for "roundedRect"
//   "material": ""                "" (default material) or "grey"
//   "preserveAspect": false       fit the sprite inside the rectangle keeping its proportions

#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIMaterial.h"

namespace hi {

class Image : public Graphic {
public:
    enum class Shape { Rect, RoundedRect, Circle, Star, Diamond };

    Image() : Graphic(true) {}

    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* s);
    // Loads and sets the sprite at `path` (see Sprite::Load); an unknown path clears it.
    void SetSprite(std::string_view path);
    // nullptr: the default material.
    const UIMaterial* material() const { return material_; }
    void SetMaterial(const UIMaterial* m);
    Shape shape() const { return shape_; }
    void SetShape(Shape s);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }
    // Resizes the rectangle to the sprite's own size in pixels (as canvas units).
    void SetNativeSize();

    void Paint(const GraphicPaint& p, std::vector<Quad2D>& out) override;
    void Reflect(FieldVisitor& v) override;

private:
    void PaintRounded(const GraphicPaint& p, float radiusPx, std::vector<Quad2D>& out) const;

    const Sprite* sprite_ = nullptr;
    const UIMaterial* material_ = nullptr;
    Shape shape_ = Shape::Rect;
    std::string spritePath_;
    std::string shapeName_ = "rect";
    std::string materialName_;
    float cornerRadius_ = 24;
    bool preserveAspect_ = false;
};

}  // namespace hi
