/*
 * Supplies what drawable UI components share: the drawn colour is the stored colour times the
 * tint, channel by channel, and MakeQuad stamps it and the paint's clip on a quad, leaving the
 * texture to subclasses.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace hi {

Color Graphic::drawColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Quad2D Graphic::MakeQuad(const GraphicPaint& p, Vec2 min, Vec2 max) const {
    Quad2D q;
    q.min = min;
    q.max = max;
    q.color = drawColor();
    q.clipMin = p.clipMin;
    q.clipMax = p.clipMax;
    return q;
}

void Graphic::Reflect(FieldVisitor& v) {
    v.Field("color", color_);
    v.Field("raycastTarget", raycastTarget_);
}

}  // namespace hi
