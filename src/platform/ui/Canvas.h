#pragma once
// The root of a UI tree, drawn over the 3D scene.
//
// Canvas units: the canvas is laid out at a reference resolution (1080 x 1920 by default) and
// scaled to the window. The scale factor (pixels per canvas unit) blends the width ratio and
// the height ratio in log space:
//   scaleFactor = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight)
// so 0 keeps the reference width filling the window, 1 the reference height, and 0.5 (the
// default) is the geometric mean. A 540 x 960 window gives 0.5 for any match; the canvas is
// then screen / scaleFactor canvas units large, with its pivot at its centre.
//
// The canvas places its own transform so that UI space (PointerEvents.h) is the world
// space of everything under it: position = window centre in pixels, scale = scaleFactor
// (both in world terms, also when the canvas sits under a parent object).
//
// JSON fields:
//   "referenceResolution": [w, h]   default [1080, 1920]
//   "matchWidthOrHeight":  0..1     default 0.5
//   "sortingOrder":        int      default 0; higher canvases draw above and get the
//                                   pointer first (ties: the later created is above)

#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

namespace hi {

class Canvas final : public Component {
public:
    static constexpr Vec2 kReferenceResolution{1080, 1920};

    // The scale factor for a window of `screen` pixels.
    static float ScaleFactorFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight);

    // Pixels per canvas unit for the current window size.
    float scaleFactor() const;
    // The canvas size in canvas units for the current window size.
    Vec2 size() const;
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    Vec2 referenceResolution() const { return referenceResolution_; }
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float m) { matchWidthOrHeight_ = Clamp01(m); }

    // Places the canvas transform for the current window size (done every frame by the UI).
    void Refresh();

    // Every canvas enabled on an active object, in no particular order.
    static const std::vector<Canvas*>& Enabled();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

private:
    int slot_ = -1;  // place in Enabled()
    Vec2 referenceResolution_ = kReferenceResolution;
    float matchWidthOrHeight_ = 0.5f;
    int sortingOrder_ = 0;
};

}  // namespace hi
