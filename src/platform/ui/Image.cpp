#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace hi {

static const ComponentRegistration<Image> kRegistration("Image");

namespace {

struct ShapeName {
    const char* name;
    Image::Shape shape;
};
constexpr ShapeName kShapes[] = {{"rect", Image::Shape::Rect},
                                 {"roundedRect", Image::Shape::RoundedRect},
                                 {"circle", Image::Shape::Circle},
                                 {"star", Image::Shape::Star},
                                 {"diamond", Image::Shape::Diamond}};

}  // namespace

void Image::SetSprite(const Sprite* s) {
    sprite_ = s;
    spritePath_ = s ? s->name() : std::string();
}

void Image::SetSprite(std::string_view path) {
    SetSprite(Sprite::Load(path));
}

void Image::SetMaterial(const UIMaterial* m) {
    material_ = m;
    materialName_ = m ? m->name() : std::string();
}

void Image::SetShape(Shape s) {
    shape_ = s;
    for (const auto& n : kShapes)
        if (n.shape == s) shapeName_ = n.name;
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    if (RectTransform* rt = rectTransform()) rt->SetSize(sprite_->size());
}

void Image::Paint(const GraphicPaint& p, std::vector<Quad2D>& out) {
    Vec2 min = p.screen.min, max = p.screen.max;
    if (max.x <= min.x || max.y <= min.y) return;
    bool grey = material_ && material_->grey();
    if (sprite_) {
        if (preserveAspect_) {
            Vec2 s = sprite_->size();
            float fit = std::min(p.screen.width() / s.x, p.screen.height() / s.y);
            Vec2 half = s * (fit * 0.5f);
            Vec2 c = p.screen.center();
            min = c - half;
            max = c + half;
        }
        Quad2D q = MakeQuad(p, min, max);
        q.texture = sprite_->texture();
        q.grey = grey;
        out.push_back(q);
        return;
    }
    switch (shape_) {
        case Shape::Rect: {
            Quad2D q = MakeQuad(p, min, max);
            q.grey = grey;
            out.push_back(q);
            break;
        }
        case Shape::Circle:
        case Shape::Star:
        case Shape::Diamond: {
            Quad2D q = MakeQuad(p, min, max);
            const Sprite* s = shape_ == Shape::Circle ? Sprite::Circle()
                              : shape_ == Shape::Star ? Sprite::Star()
                                                      : Sprite::Diamond();
            q.texture = s->texture();
            q.grey = grey;
            out.push_back(q);
            break;
        }
        case Shape::RoundedRect:
            PaintRounded(p, cornerRadius_ * p.pixelScale, out);
            break;
    }
}

// Nine quads: the corners are the quarters of the disc texture, the edges and the middle
// stretch its centre line, so any radius stays sharp.
void Image::PaintRounded(const GraphicPaint& p, float radiusPx, std::vector<Quad2D>& out) const {
    const Rect& r = p.screen;
    float rad = std::clamp(radiusPx, 0.0f, std::min(r.width(), r.height()) * 0.5f);
    const float xs[4] = {r.min.x, r.min.x + rad, r.max.x - rad, r.max.x};
    const float ys[4] = {r.min.y, r.min.y + rad, r.max.y - rad, r.max.y};
    const float uv[4] = {0, 0.5f, 0.5f, 1};
    const Texture2D* tex = Sprite::Circle()->texture();
    bool grey = material_ && material_->grey();
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Quad2D q = MakeQuad(p, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]});
            q.texture = tex;
            q.uvMin = {uv[i], uv[j]};
            q.uvMax = {uv[i + 1], uv[j + 1]};
            q.grey = grey;
            out.push_back(q);
        }
}

void Image::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("sprite", spritePath_);
    v.Field("shape", shapeName_);
    v.Field("cornerRadius", cornerRadius_);
    v.Field("material", materialName_);
    v.Field("preserveAspect", preserveAspect_);
    if (spritePath_.empty())
        sprite_ = nullptr;
    else if (!sprite_ || sprite_->name() != spritePath_)
        sprite_ = Sprite::Load(spritePath_);
    if (!spritePath_.empty() && !sprite_)
        Log::Error("Image " + name() + ": no sprite \"" + spritePath_ + "\" (assets/" + spritePath_ +
                   ".png)");
    auto known = std::find_if(std::begin(kShapes), std::end(kShapes),
                              [&](const ShapeName& n) { return shapeName_ == n.name; });
    if (known == std::end(kShapes))
        Log::Error("Image " + name() + ": unknown shape \"" + shapeName_ +
                   "\" (rect, roundedRect, circle, star, diamond)");
    shape_ = known == std::end(kShapes) ? Shape::Rect : known->shape;
    material_ = UIMaterial::ByName(materialName_);
}

}  // namespace hi
