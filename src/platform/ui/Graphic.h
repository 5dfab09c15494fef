#pragma once
// Base of everything the UI draws (Image, Text): a colour, a raycast flag and the quads.
//
// JSON fields:
//   "color": [r, g, b] or [r, g, b, a]   default white
//   "raycastTarget": bool                default true for images, false for texts; a
//                                        raycast target under the pointer takes the press
//                                        (and blocks everything below it)

#include <vector>

#include "platform/render/DrawList2D.h"
#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

namespace hi {

class RectTransform;

// What a graphic needs to emit its quads.
struct GraphicPaint {
    Rect screen;           // the graphic's rectangle in window pixels, top-left origin
    float pixelScale = 1;  // pixels per canvas unit along this graphic's x axis
    Vec2 clipMin{0, 0};    // clip rectangle in window pixels; max < min: none
    Vec2 clipMax{-1, -1};
};

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // A multiplier on the colour that the scene never stores (a button's pressed look).
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    // The colour drawn: color × tint.
    Color drawColor() const;

    RectTransform* rectTransform() const;

    // Appends this graphic's quads, in drawing order.
    virtual void Paint(const GraphicPaint& p, std::vector<Quad2D>& out) = 0;

    void Reflect(FieldVisitor& v) override;

protected:
    explicit Graphic(bool raycastByDefault) : raycastTarget_(raycastByDefault) {}
    // A quad over `r` (window pixels) with this graphic's colour and the paint's clip.
    Quad2D MakeQuad(const GraphicPaint& p, Vec2 min, Vec2 max) const;

private:
    Color color_{1, 1, 1, 1};
    Color tint_{1, 1, 1, 1};
    bool raycastTarget_;
};

}  // namespace hi
