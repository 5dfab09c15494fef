#pragma once
// The rectangle of a UI object, relative to its parent's rectangle.
//
// The object's Transform still holds the hierarchy and its local position, rotation and
// scale; this component adds the anchors (fractions of the parent's rectangle), the pivot
// (a fraction of the own rectangle) and the size. In canvas units, with the parent's
// rectangle P (size Ps, its origin at the parent's pivot):
//   size              = Ps * (anchorMax - anchorMin) + sizeDelta
//   pivot point       = P.min + Ps * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
//   Transform x, y    = that pivot point (the local position; z is left alone)
// So anchoredPosition is the offset of the pivot from its anchor reference, and it is kept
// when the parent's rectangle changes (window resize) and when the object is put under
// another parent (as Instantiate under a parent does): the UI moves the local position.
// Moving the Transform directly (tweens, SetLocalPosition) moves anchoredPosition with it.
// After a reparenting the object is re-placed at the next layout pass or call on this
// component; a local position set between the two counts as relative to the old anchors.
//
// A canvas's own rectangle is the whole canvas. An object without RectTransform under a
// canvas passes its parent's rectangle through.
//
// JSON fields (canvas units):
//   "anchorMin": [x, y]         default [0.5, 0.5]
//   "anchorMax": [x, y]         default [0.5, 0.5]
//   "pivot": [x, y]             default [0.5, 0.5]
//   "anchoredPosition": [x, y]  default [0, 0]; places the object (its "position" x, y are replaced)
//   "sizeDelta": [w, h]         default [100, 100]
// Stretch to fill the parent: anchorMin [0,0], anchorMax [1,1], sizeDelta [0,0].

#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

namespace hi {

class Canvas;

class RectTransform final : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    // Each setter keeps anchoredPosition (and so moves the Transform as needed).
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    // Sets sizeDelta so the rectangle gets `size` canvas units with the current anchors.
    void SetSize(Vec2 size);

    // The rectangle in canvas units.
    Vec2 size() const;
    // The rectangle in this object's local space (the pivot at the origin).
    Rect rect() const;
    // The rectangle in UI space (pixels from the window's bottom-left, y up); the bounding
    // box of the four corners through every parent's position and scale.
    Rect WorldRect() const;
    // The rectangle in window pixels from the top-left, as Input and the draw list use.
    Rect ScreenRect() const;
    // A UI-space point in this object's local space.
    Vec2 WorldToLocal(Vec2 uiPoint) const;
    // The nearest canvas at or above this object, or nullptr.
    Canvas* canvas() const;

    // Moves the local position where the parent's rectangle moved this rectangle's anchor
    // reference since the last call, for this object and all below it.
    void SyncTree();
    // SyncTree for every rectangle below `t` (not `t` itself).
    static void SyncBelow(Transform* t);

    void OnEnable() override;
    void Reflect(FieldVisitor& v) override;

    // The rectangle of `go` in its local space as its children see it: its own rectangle,
    // the canvas, or the parent's passed through. False when `go` is under no canvas.
    static bool LocalRectOf(const GameObject* go, Rect& out);

private:
    // Where the anchors put the pivot in the parent's local space, before anchoredPosition;
    // `parent` is the parent's rectangle.
    Vec2 AnchorReference() const;
    Vec2 AnchorReferenceIn(const Rect& parent) const;
    void Place(Vec2 anchored) const;
    void PlaceIn(Vec2 anchored, const Rect& parent) const;
    // Sets an anchor or the pivot, keeping anchoredPosition.
    void SetKeepingPosition(Vec2& field, Vec2 v);
    // Re-places after a reparenting or a change of the parent's rectangle. Reading the
    // rectangle calls it too, so a copy just put under its parent reads right at once.
    void Refresh() const;
    void RefreshIn(const Rect& parent) const;
    // The own rectangle within the parent's.
    Rect RectIn(const Rect& parent) const;
    // The layout pass, top down: each rectangle is worked out once from its parent's instead
    // of each object walking up to the canvas again.
    void SyncTreeIn(const Rect& parent);
    static void SyncBelowIn(Transform* t, const Rect& rectOfT);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    // How the Transform's local position relates to the anchors: a cache of the placement,
    // hence mutable.
    mutable Vec2 anchoredPosition_{};  // authored value; the Transform holds the live position
    mutable Vec2 appliedReference_{};  // AnchorReference() when the local position was last placed
    mutable const Transform* placedParent_ = nullptr;  // compared only, never followed
    mutable bool placed_ = false;
};

}  // namespace hi
