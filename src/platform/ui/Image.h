#pragma once
// A picture or a plain shape filling its rectangle.
//
// JSON fields (besides Graphic's "color" and "raycastTarget"):
//   "sprite": "ui/sprites/coin"   a PNG under assets/ without ".png"; empty (default): a shape
//   "shape": "rect"               without a sprite: "rect" (default), "roundedRect", "circle",
//                                 "star", "diamond"
//   "cornerRadius": 24            canvas units, for "roundedRect"
//   "material": ""                "" (default material) or "grey"
//   "preserveAspect": false       fit the sprite inside the rectangle keeping its proportions
//   "imageType": "simple"         "simple": the picture stretched over the rectangle;
//                                 "sliced": nine-slice, the sprite's corners kept at their
//                                 size (its border / pixelsPerUnit, in canvas units) and its
//                                 edges and middle stretched (rounded buttons, panels);
//                                 "filled": only the part fillAmount of the width is drawn,
//                                 from fillOrigin (bars); a sprite with a border is sliced
//                                 over the filled part, so a bar's end stays round
//   "fillAmount": 1               0..1, for "filled"
//   "fillOrigin": "left"          or "right", for "filled"
//   "borderScale": 1              multiplies the sliced corners (a smaller button from the
//                                 same sprite)
//
// "color" is the tint: it multiplies the sprite's colours (white sprites take it exactly).
// Corners that do not fit the rectangle shrink together, so a short bar is still round.

#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIMaterial.h"

namespace hi {

class Image : public Graphic {
public:
    enum class Shape { Rect, RoundedRect, Circle, Star, Diamond };
    enum class Type { Simple, Sliced, Filled };
    enum class FillOrigin { Left, Right };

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
    Type type() const { return type_; }
    void SetType(Type t);
    // Share of the width drawn by a "filled" image, clamped to 0..1.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin o);
    float borderScale() const { return borderScale_; }
    void SetBorderScale(float s) { borderScale_ = std::max(0.0f, s); }
    // Resizes the rectangle to the size the sprite is meant to be shown at (canvas units).
    void SetNativeSize();

    void Paint(const GraphicPaint& p, std::vector<Quad2D>& out) override;
    void Reflect(FieldVisitor& v) override;

private:
    // The picture over `r` (window pixels), whatever the type: sliced when asked or when a
    // filled sprite has a border.
    void PaintIn(const GraphicPaint& p, const Rect& r, bool sliced, std::vector<Quad2D>& out) const;
    void PaintNineSlice(const GraphicPaint& p, const Rect& r, const Texture2D* tex, Vec4 borderPx,
                        Vec4 uvBorder, std::vector<Quad2D>& out) const;

    const Sprite* sprite_ = nullptr;
    const UIMaterial* material_ = nullptr;
    Shape shape_ = Shape::Rect;
    Type type_ = Type::Simple;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    std::string spritePath_;
    std::string shapeName_ = "rect";
    std::string materialName_;
    std::string typeName_ = "simple";
    std::string fillOriginName_ = "left";
    float cornerRadius_ = 24;
    float fillAmount_ = 1;
    float borderScale_ = 1;
    bool preserveAspect_ = false;
};

}  // namespace hi
