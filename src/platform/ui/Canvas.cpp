/*
 * Fits a canvas to the window and keeps the list of enabled canvases. Both size and Refresh take
 * their factor from ScaleFactorFor with the current screen size, so layout units and the transform
 * agree. Refresh has to run again after the window or a parent changes, since nothing here watches
 * for either.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/render/EnabledList.h"

namespace hi {

static const ComponentRegistration<Canvas> kRegistration("Canvas");

namespace {
std::vector<Canvas*>& List() {
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

const std::vector<Canvas*>& Canvas::Enabled() {
    return List();
}

void Canvas::OnEnable() {
    EnabledListAdd(List(), this, slot_);
}

void Canvas::OnDisable() {
    // The accessor gives the list access to the slot_ of its canvases, which has to match their
    // places in it.
    EnabledListRemove(List(), slot_, [](Canvas* c) -> int& { return c->slot_; });
}

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight) {
    // A window or reference without area has no ratio to take a logarithm of, so the scale stays
    // at 1.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    float logW = std::log2(screen.x / reference.x);
    float logH = std::log2(screen.y / reference.y);
    // A 1080 x 960 window against 1080 x 1920 gives logs 0 and -1; a match of 0.5 blends them to
    // -0.5, a factor of about 0.71.
    return std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
}

float Canvas::scaleFactor() const {
    return ScaleFactorFor(Input::ScreenSize(), referenceResolution_, matchWidthOrHeight_);
}

Vec2 Canvas::size() const {
    return Input::ScreenSize() / scaleFactor();
}

void Canvas::Refresh() {
    Vec2 screen = Input::ScreenSize();
    float s = scaleFactor();
    Transform* t = transform();
    Vec3 pos{screen.x * 0.5f, screen.y * 0.5f, 0};
    Vec3 scale{s, s, 1};
    // Under a parent (a manager object holding its canvas), the parent's pose is undone so
    // the canvas still covers the window exactly.
    if (Transform* parent = t->parent()) {
        pos = parent->InverseTransformPoint(pos);
        Vec3 ps = parent->lossyScale();
        // Under a parent scaled by 2, a factor of 0.5 becomes a local scale of 0.25. An axis the
        // parent scales to zero cannot be undone, so it skips the division.
        scale = {ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, ps.z != 0 ? 1 / ps.z : 1};
    }
    // Writing only on change keeps the transform's version still while nothing moves.
    if (!(t->localPosition() == pos)) t->SetLocalPosition(pos);
    if (!(t->localScale() == scale)) t->SetLocalScale(scale);
    Quat undo = t->parent() ? t->parent()->rotation().Inverse() : Quat::Identity();
    if (!(t->localRotation() == undo)) t->SetLocalRotation(undo);
}

void Canvas::Awake() {
    Refresh();
}

void Canvas::Reflect(FieldVisitor& v) {
    v.Field("referenceResolution", referenceResolution_);
    v.Field("matchWidthOrHeight", matchWidthOrHeight_);
    v.Field("sortingOrder", sortingOrder_);
    // Field may have just loaded a value outside 0 to 1, which would bypass the clamp in the
    // setter.
    matchWidthOrHeight_ = Clamp01(matchWidthOrHeight_);
}

}  // namespace hi
