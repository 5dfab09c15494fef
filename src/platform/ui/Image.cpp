/*
 * Turns a sprite or a plain shape into quads appended to the caller's list. Paint settles the
 * layout and cropping of a filled image, then PaintIn chooses between a single quad and the
 * nine-slice grid. Sprite, material, shape, type and fill origin are each kept twice: as the value
 * that drawing uses and as the text that Reflect hands to the visitor. The setters update both,
 * and Reflect derives the values from the text again after its visit, so a change to one side must
 * reach the other.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"

namespace hi {

static const ComponentRegistration<Image> kRegistration("Image");

namespace {

struct ShapeName {
    const char* name;
    Image::Shape shape;
};
// SetShape searches this table by shape and Reflect by name, so a new shape needs a row here:
// without one, setting it would leave the old name in place and reading it would be refused.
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

void Image::SetType(Type t) {
    type_ = t;
    typeName_ = t == Type::Simple ? "simple" : t == Type::Sliced ? "sliced" : "filled";
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = Clamp01(amount);
}

void Image::SetFillOrigin(FillOrigin o) {
    fillOrigin_ = o;
    fillOriginName_ = o == FillOrigin::Left ? "left" : "right";
}

// A sprite 128 pixels wide at 2 pixels per unit makes the rectangle 64 canvas units wide. Without
// a sprite the rectangle keeps its size.
void Image::SetNativeSize() {
    if (!sprite_) return;
    if (RectTransform* rt = rectTransform()) rt->SetSize(sprite_->size() / sprite_->pixelsPerUnit());
}

namespace {

// Cuts `q` to the columns lo..hi (window pixels), moving its texture coordinates along;
// false when nothing is left.
bool CropX(Quad2D& q, float lo, float hi) {
    float w = q.max.x - q.min.x;
    // Also keeps the divisions by w below away from zero.
    if (w <= 0) return false;
    float a = std::max(q.min.x, lo), b = std::min(q.max.x, hi);
    if (b <= a) return false;
    float du = q.uvMax.x - q.uvMin.x;
    // Texture coordinates are cut in the same proportion, so the picture is trimmed and not
    // squeezed: a quad over 0..100 with u 0..1, cut to 20..50, keeps u 0.2..0.5.
    float u0 = q.uvMin.x + du * (a - q.min.x) / w, u1 = q.uvMin.x + du * (b - q.min.x) / w;
    q.min.x = a;
    q.max.x = b;
    q.uvMin.x = u0;
    q.uvMax.x = u1;
    return true;
}

}  // namespace

void Image::Paint(const GraphicPaint& p, std::vector<Quad2D>& out) {
    Rect r = p.screen;
    if (r.max.x <= r.min.x || r.max.y <= r.min.y) return;
    bool slicedSprite = sprite_ && sprite_->hasBorder();
    if (type_ != Type::Filled) {
        PaintIn(p, r, type_ == Type::Sliced && slicedSprite, out);
        return;
    }
    if (fillAmount_ <= 0) return;
    float cut = r.width() * fillAmount_;
    // For a rectangle from 100 to 300 and an amount of 0.25, cut is 50: from the left 100..150 is
    // kept, from the right 250..300.
    float lo = fillOrigin_ == FillOrigin::Left ? r.min.x : r.max.x - cut;
    float hi = lo + cut;
    // A sliced fill is laid out over the filled part only, but never narrower than its two
    // round ends; what passes the filled part is cut off.
    Rect laid = r;
    // Other pictures and shapes keep the whole rectangle as their layout and are only cropped, so
    // a half-filled circle shows half a disc, not a narrow oval.
    bool rounded = !sprite_ && shape_ == Shape::RoundedRect;
    if (slicedSprite || rounded) {
        Vec4 b = slicedSprite ? sprite_->border() : Vec4{};
        float ends = rounded ? 2 * cornerRadius_ * p.pixelScale
                             : (b.x + b.z) / sprite_->pixelsPerUnit() * borderScale_ * p.pixelScale;
        // With a width of 200, a radius of 24 at scale 1 and an amount of 0.1, cut is 20 but ends
        // is 48: the shape is laid out 48 wide and then cropped to 20. The outer min keeps the
        // layout inside the rectangle when the ends are wider than it.
        float w = std::min(r.width(), std::max(cut, ends));
        if (fillOrigin_ == FillOrigin::Left)
            laid.max.x = r.min.x + w;
        else
            laid.min.x = r.max.x - w;
    }
    // The list may already hold quads of other graphics, so cropping starts at the first one added
    // here.
    std::size_t first = out.size();
    PaintIn(p, laid, slicedSprite, out);
    std::size_t keep = first;
    // Surviving quads move down over the dropped ones. keep never passes i, so no quad is
    // overwritten before it has been read, and the drawing order stays.
    for (std::size_t i = first; i < out.size(); ++i)
        if (CropX(out[i], lo, hi)) out[keep++] = out[i];
    out.resize(keep);
}

void Image::PaintIn(const GraphicPaint& p, const Rect& r, bool sliced, std::vector<Quad2D>& out) const {
    bool grey = material_ && material_->grey();
    std::size_t first = out.size();
    if (sprite_ && sliced) {
        Vec4 b = sprite_->border();
        Vec2 size = sprite_->size();
        // Takes border sizes from sprite pixels to window pixels: a border of 20 at 2 pixels per
        // unit, border scale 1 and pixel scale 3 is 30 wide on screen. The texture fractions
        // passed below leave k out, so scaling the border never changes which part of the sprite
        // is a corner.
        float k = p.pixelScale * borderScale_ / sprite_->pixelsPerUnit();
        PaintNineSlice(p, r, sprite_->texture(), {b.x * k, b.y * k, b.z * k, b.w * k},
                       {b.x / size.x, b.y / size.y, b.z / size.x, b.w / size.y}, out);
    } else if (sprite_) {
        Vec2 min = r.min, max = r.max;
        if (preserveAspect_) {
            Vec2 s = sprite_->size();
            // The tighter axis decides: a 100 by 50 sprite in a 200 by 200 rectangle gets min(2,
            // 4) = 2 and is drawn 200 by 100, centred.
            float fit = std::min(r.width() / s.x, r.height() / s.y);
            Vec2 half = s * (fit * 0.5f);
            Vec2 c = r.center();
            min = c - half;
            max = c + half;
        }
        Quad2D q = MakeQuad(p, min, max);
        q.texture = sprite_->texture();
        out.push_back(q);
    } else if (shape_ == Shape::RoundedRect) {
        // The disc's quarters are the corners, its centre line the edges: any radius stays sharp.
        float rad = cornerRadius_ * p.pixelScale;
        PaintNineSlice(p, r, Sprite::Circle()->texture(), {rad, rad, rad, rad}, {0.5f, 0.5f, 0.5f, 0.5f},
                       out);
    } else {
        Quad2D q = MakeQuad(p, r.min, r.max);
        if (shape_ != Shape::Rect)
            q.texture = (shape_ == Shape::Circle ? Sprite::Circle()
                         : shape_ == Shape::Star ? Sprite::Star()
                                                 : Sprite::Diamond())
                            ->texture();
        out.push_back(q);
    }
    // Done after all the branches so that the nine-slice quads get the flag as well as the single
    // ones.
    for (std::size_t i = first; i < out.size(); ++i) out[i].grey = grey;
}

// Nine quads over `r`: corners of borderPx (left, top, right, bottom in window pixels) showing
// the texture's corners (uvBorder, in texture fractions), edges and middle stretched. Corners
// that do not fit shrink in proportion, so opposite corners meet instead of overlapping.
void Image::PaintNineSlice(const GraphicPaint& p, const Rect& r, const Texture2D* tex, Vec4 borderPx,
                           Vec4 uvBorder, std::vector<Quad2D>& out) const {
    // Each axis shrinks on its own. Two corners of 24 in a width of 30 give 30 / 48 = 0.625, so
    // both become 15 and meet in the middle.
    float fitX = borderPx.x + borderPx.z > r.width() ? r.width() / (borderPx.x + borderPx.z) : 1;
    float fitY = borderPx.y + borderPx.w > r.height() ? r.height() / (borderPx.y + borderPx.w) : 1;
    const float xs[4] = {r.min.x, r.min.x + borderPx.x * fitX, r.max.x - borderPx.z * fitX, r.max.x};
    const float ys[4] = {r.min.y, r.min.y + borderPx.y * fitY, r.max.y - borderPx.w * fitY, r.max.y};
    const float us[4] = {0, uvBorder.x, 1 - uvBorder.z, 1};
    const float vs[4] = {0, uvBorder.y, 1 - uvBorder.w, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Columns or rows without extent give no quad, such as the middle column when the
            // corners meet or the outer ones when a border is zero.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Quad2D q = MakeQuad(p, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]});
            q.texture = tex;
            q.uvMin = {us[i], vs[j]};
            q.uvMax = {us[i + 1], vs[j + 1]};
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
    v.Field("imageType", typeName_);
    v.Field("fillAmount", fillAmount_);
    v.Field("fillOrigin", fillOriginName_);
    v.Field("borderScale", borderScale_);
    // The visitor may have replaced the path, so the pointer is brought in line with it. A sprite
    // already loaded under that name is kept without another load.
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
    // An unknown shape draws as a rect while its text stays as it was; an unknown type or fill
    // origin below resets its text too, through the setter.
    shape_ = known == std::end(kShapes) ? Shape::Rect : known->shape;
    material_ = UIMaterial::ByName(materialName_);
    if (typeName_ == "simple" || typeName_ == "sliced" || typeName_ == "filled") {
        type_ = typeName_ == "simple" ? Type::Simple : typeName_ == "sliced" ? Type::Sliced : Type::Filled;
    } else {
        Log::Error("Image " + name() + ": unknown imageType \"" + typeName_ + "\" (simple, sliced, filled)");
        SetType(Type::Simple);
    }
    if (fillOriginName_ == "left" || fillOriginName_ == "right") {
        fillOrigin_ = fillOriginName_ == "left" ? FillOrigin::Left : FillOrigin::Right;
    } else {
        Log::Error("Image " + name() + ": unknown fillOrigin \"" + fillOriginName_ + "\" (left, right)");
        SetFillOrigin(FillOrigin::Left);
    }
    // The visitor is given the members themselves, past the setters, so their limits are applied
    // again here.
    fillAmount_ = Clamp01(fillAmount_);
    borderScale_ = std::max(0.0f, borderScale_);
    if (type_ == Type::Sliced && sprite_ && !sprite_->hasBorder())
        Log::Error("Image " + name() + ": sliced, but sprite \"" + spritePath_ +
                   "\" has no border in its folder's sprites.json; drawn stretched");
}

}  // namespace hi
