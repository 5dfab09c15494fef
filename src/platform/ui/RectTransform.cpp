/*
 * Turns anchors, pivot and sizeDelta into a rectangle and keeps the Transform's local position in
 * step with it. A single call finds the parent's rectangle by walking up the hierarchy, while the
 * layout pass walks down and hands each rectangle to the children through the methods ending in
 * In. Both routes share one placement record, appliedReference_, placedParent_ and placed_. The
 * live anchored position is the local position minus appliedReference_, so that reference has to
 * be updated whenever this code moves the Transform.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace hi {

static const ComponentRegistration<RectTransform> kRegistration("RectTransform");

namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vec2 Lerp2(Vec2 a, Vec2 b, Vec2 t) {
    return {Lerp(a.x, b.x, t.x), Lerp(a.y, b.y, t.y)};
}

// A canvas's own rectangle: the whole canvas, centred on its origin.
Rect CanvasRect(const Canvas& c) {
    Vec2 half = c.size() * 0.5f;
    return {{-half.x, -half.y}, half};
}

// The rectangle that `go`'s children are laid out in, in `go`'s local space.
bool ParentRect(const GameObject* go, Rect& out) {
    Transform* parent = go->transform()->parent();
    return parent && RectTransform::LocalRectOf(parent->gameObject(), out);
}

// The same, empty when there is none.
Rect ParentRectOf(const GameObject* go) {
    // Starts at zero because ParentRect writes nothing for an object without a parent. Sizes then
    // come from sizeDelta alone.
    Rect p{};
    ParentRect(go, p);
    return p;
}

}  // namespace

void RectTransform::SyncBelow(Transform* t) {
    Rect r{};
    LocalRectOf(t->gameObject(), r);
    SyncBelowIn(t, r);
}

void RectTransform::SyncBelowIn(Transform* t, const Rect& rectOfT) {
    for (Transform* child : t->children()) {
        // Closed windows cost nothing: a subtree that comes back refreshes each rectangle as
        // it is enabled, and the next pass settles the rest.
        GameObject* go = child->gameObject();
        if (!go->activeSelf()) continue;
        if (auto* rt = go->GetComponent<RectTransform>()) {
            rt->SyncTreeIn(rectOfT);
        } else if (const Canvas* c = go->GetComponent<Canvas>()) {
            // A nested canvas starts afresh from its own size, whatever rectangle surrounds it.
            SyncBelowIn(child, CanvasRect(*c));
        } else {
            SyncBelowIn(child, rectOfT);  // passed through
        }
    }
}

bool RectTransform::LocalRectOf(const GameObject* go, Rect& out) {
    if (const Canvas* c = go->GetComponent<Canvas>()) {
        out = CanvasRect(*c);
        return true;
    }
    // With no canvas above, the rectangle is still written and just the result is false, so
    // callers that ignore the result, like SyncBelow, go on with it.
    if (const RectTransform* rt = go->GetComponent<RectTransform>()) {
        out = rt->rect();
        return rt->canvas() != nullptr;
    }
    return ParentRect(go, out);
}

Canvas* RectTransform::canvas() const {
    for (Transform* t = transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) return c;
    return nullptr;
}

Vec2 RectTransform::size() const {
    if (const Canvas* c = GetComponent<Canvas>()) return c->size();
    // With a parent 800 wide, anchors 0 and 1 and a sizeDelta of -20, the width is 800 * 1 - 20 =
    // 780.
    return Mul(ParentRectOf(gameObject()).size(), anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    // RectIn ignores the parent's rectangle for a canvas, so the walk up is skipped there.
    return RectIn(GetComponent<Canvas>() ? Rect{} : ParentRectOf(gameObject()));
}

Rect RectTransform::RectIn(const Rect& parent) const {
    if (const Canvas* c = GetComponent<Canvas>()) return CanvasRect(*c);
    Vec2 s = Mul(parent.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    // Puts the pivot at the local origin: a width of 100 with pivot 0.25 runs from -25 to 75.
    Vec2 min = Vec2{} - Mul(pivot_, s);
    return {min, min + s};
}

Vec2 RectTransform::AnchorReference() const {
    return AnchorReferenceIn(ParentRectOf(gameObject()));
}

Vec2 RectTransform::AnchorReferenceIn(const Rect& p) const {
    // For a parent from -400 to 400, anchors 0 and 1 and pivot 0.25, the reference is -400 + 800 *
    // 0.25 = -200.
    return p.min + Mul(p.size(), Lerp2(anchorMin_, anchorMax_, pivot_));
}

Vec2 RectTransform::anchoredPosition() const {
    // Before the first placement the local position has no known relation to the anchors, so the
    // stored value is the answer.
    if (!placed_) return anchoredPosition_;
    Refresh();
    Vec3 lp = transform()->localPosition();
    return Vec2{lp.x, lp.y} - appliedReference_;
}

void RectTransform::Place(Vec2 anchored) const {
    PlaceIn(anchored, ParentRectOf(gameObject()));
}

void RectTransform::PlaceIn(Vec2 anchored, const Rect& parent) const {
    Vec2 ref = AnchorReferenceIn(parent);
    Transform* t = transform();
    Vec3 lp = t->localPosition();
    Vec3 want{ref.x + anchored.x, ref.y + anchored.y, lp.z};
    if (!(want == lp)) t->SetLocalPosition(want);
    appliedReference_ = ref;
    placedParent_ = t->parent();
    anchoredPosition_ = anchored;
    placed_ = true;
}

void RectTransform::Refresh() const {
    RefreshIn(ParentRectOf(gameObject()));
}

void RectTransform::RefreshIn(const Rect& parent) const {
    if (!placed_) {
        PlaceIn(anchoredPosition_, parent);
    } else if (transform()->parent() != placedParent_) {
        // Reparented (a copy put under its parent): the anchored position is kept.
        Vec3 lp = transform()->localPosition();
        PlaceIn(Vec2{lp.x, lp.y} - appliedReference_, parent);
    } else {
        Vec2 ref = AnchorReferenceIn(parent);
        // Shifts by the change of reference instead of placing anew, which keeps movement made
        // directly on the Transform. If the reference goes from -400 to -500, a local x of -380
        // becomes -480 and the anchored x stays 20.
        if (!(ref == appliedReference_)) {
            Vec3 lp = transform()->localPosition();
            Vec2 moved = ref - appliedReference_;
            transform()->SetLocalPosition({lp.x + moved.x, lp.y + moved.y, lp.z});
            appliedReference_ = ref;
        }
    }
}

void RectTransform::OnEnable() {
    Refresh();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    Place(v);
}

// The offset is read against the old anchors and placed again against the new ones. Objects below
// are synced last, because the new anchors or pivot also change the rectangle they are laid out
// in.
void RectTransform::SetKeepingPosition(Vec2& field, Vec2 v) {
    Refresh();
    Vec2 ap = anchoredPosition();
    field = v;
    Place(ap);
    SyncBelow(transform());
}

void RectTransform::SetAnchorMin(Vec2 v) {
    SetKeepingPosition(anchorMin_, v);
}
void RectTransform::SetAnchorMax(Vec2 v) {
    SetKeepingPosition(anchorMax_, v);
}
void RectTransform::SetPivot(Vec2 v) {
    SetKeepingPosition(pivot_, v);
}

void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == sizeDelta_) return;
    // The anchor reference does not depend on sizeDelta, so this object stays where it is and just
    // the objects below need syncing.
    sizeDelta_ = v;
    SyncBelow(transform());
}

void RectTransform::SetSize(Vec2 s) {
    // The inverse of size(): to be 780 wide in a parent of 800 with anchors 0 and 1, sizeDelta
    // becomes -20.
    SetSizeDelta(s - Mul(ParentRectOf(gameObject()).size(), anchorMax_ - anchorMin_));
}

void RectTransform::SyncTree() {
    SyncTreeIn(ParentRectOf(gameObject()));
}

void RectTransform::SyncTreeIn(const Rect& parent) {
    RefreshIn(parent);
    SyncBelowIn(transform(), RectIn(parent));
}

Rect RectTransform::WorldRect() const {
    Refresh();
    Rect r = rect();
    Transform* t = transform();
    Vec3 corners[4] = {t->TransformPoint({r.min.x, r.min.y, 0}), t->TransformPoint({r.max.x, r.min.y, 0}),
                       t->TransformPoint({r.min.x, r.max.y, 0}), t->TransformPoint({r.max.x, r.max.y, 0})};
    // Starts from a real corner, since starting from zero would stretch the box to the origin.
    // Under rotation any corner can be the outermost.
    Rect out{{corners[0].x, corners[0].y}, {corners[0].x, corners[0].y}};
    for (const Vec3& c : corners) {
        out.min = {std::min(out.min.x, c.x), std::min(out.min.y, c.y)};
        out.max = {std::max(out.max.x, c.x), std::max(out.max.y, c.y)};
    }
    return out;
}

Rect RectTransform::ScreenRect() const {
    Rect w = WorldRect();
    float h = Input::ScreenSize().y;
    // Flipping y swaps the edges: in a window 600 high, y from 100 to 150 becomes 450 to 500.
    return {{w.min.x, h - w.max.y}, {w.max.x, h - w.min.y}};
}

Vec2 RectTransform::WorldToLocal(Vec2 uiPoint) const {
    Refresh();
    Vec3 p = transform()->InverseTransformPoint({uiPoint.x, uiPoint.y, transform()->position().z});
    return {p.x, p.y};
}

void RectTransform::Reflect(FieldVisitor& v) {
    // The Transform may have moved since the last placement, so the stored value is brought up to
    // date before the visitor sees it.
    if (placed_) {
        Refresh();
        anchoredPosition_ = anchoredPosition();
    }
    v.Field("anchorMin", anchorMin_);
    v.Field("anchorMax", anchorMax_);
    v.Field("pivot", pivot_);
    v.Field("anchoredPosition", anchoredPosition_);
    v.Field("sizeDelta", sizeDelta_);
    if (gameObject()->isAsset()) {
        // Scene and template content: the authored values place the object.
        Place(anchoredPosition_);
    } else {
        // A live copy: its transform was copied along, consistent with the source's
        // anchor reference, and may be moved by game code before it is first shown.
        Vec3 lp = transform()->localPosition();
        // Works the reference back from the copied position: local x 120 with anchored x 20 gives
        // 100. A later refresh then moves the copy by the difference from its actual reference.
        appliedReference_ = Vec2{lp.x, lp.y} - anchoredPosition_;
        placedParent_ = transform()->parent();
        placed_ = true;
    }
}

}  // namespace hi
