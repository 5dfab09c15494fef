/*
 * Flattens the enabled canvases and their hierarchies into one list of graphics in drawing order,
 * and finds the graphic under a pixel from it. RaycastTopmost calls CollectGraphics, which takes
 * the canvases from RootCanvases and lets Collect recurse through each. The list is rebuilt on
 * every call, so a hit test sees the current layout at the cost of a full walk.
 */
#include "platform/ui/UITree.h"

#include <algorithm>

#include "platform/render/EnabledList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace hi {
namespace {

// Rectangles that do not meet give a min beyond the max: x spans 0 to 10 and 20 to 30 give min 20,
// max 10.
Rect Intersect(const Rect& a, const Rect& b) {
    return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
            {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

// Adds a parent before its children, so children draw over it. The clip goes by value, so a scroll
// view narrows its own subtree and not its siblings.
void Collect(GameObject* go, bool clipped, Rect clip, std::vector<UIGraphicEntry>& out) {
    if (!go->activeInHierarchy()) return;
    auto* rt = go->GetComponent<RectTransform>();
    if (rt) {
        float pixelScale = go->transform()->lossyScale().x;
        Rect screen = rt->ScreenRect();
        for (Graphic* g : go->GetComponents<Graphic>())
            if (g->enabled()) out.push_back({g, screen, pixelScale, clipped, clip});
    }
    // A scroll view clips everything below it to its viewport.
    if (auto* scroll = go->GetComponent<ScrollRect>(); scroll && scroll->enabled())
        if (RectTransform* view = scroll->viewport()) {
            Rect v = view->ScreenRect();
            // The scroll view's own graphics are already in the list with the outer clip; only its
            // descendants get this narrower one.
            clip = clipped ? Intersect(clip, v) : v;
            clipped = true;
        }
    for (Transform* child : go->transform()->children()) Collect(child->gameObject(), clipped, clip, out);
}

}  // namespace

std::vector<Canvas*> RootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::Enabled()) {
        // A canvas nested in another is left out, because the walk from its root reaches it and
        // would otherwise list its graphics twice.
        Transform* parent = c->transform()->parent();
        if (!parent || !parent->gameObject()->GetComponentInParent<Canvas>()) roots.push_back(c);
    }
    // Ties of sortingOrder keep the engine's object order, as a scene search would list them.
    std::sort(roots.begin(), roots.end(), SceneOrderLess);
    // Has to be stable, or the scene order set by the sort above would be lost among equal
    // sortingOrder values.
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return roots;
}

std::vector<UIGraphicEntry> CollectGraphics() {
    std::vector<UIGraphicEntry> out;
    for (Canvas* c : RootCanvases()) Collect(c->gameObject(), false, {}, out);
    return out;
}

Graphic* RaycastTopmost(Vec2 windowPixel) {
    std::vector<UIGraphicEntry> all = CollectGraphics();
    // Last drawn is on top, so the list is read backwards and the first hit wins.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->graphic->raycastTarget() && it->Hits(windowPixel)) return it->graphic;
    return nullptr;
}

}  // namespace hi
