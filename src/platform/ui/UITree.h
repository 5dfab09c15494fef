#pragma once
// The UI as it is this frame: root canvases in drawing order and, in each, the active
// graphics in hierarchy order with their screen rectangles and clips.

#include <vector>

#include "platform/ui/Rect.h"

namespace hi {

class Canvas;
class Graphic;

struct UIGraphicEntry {
    Graphic* graphic;
    Rect screen;       // window pixels, top-left origin
    float pixelScale;  // pixels per canvas unit for this graphic
    bool clipped;
    Rect clip;  // window pixels, when clipped
    // Whether a window pixel is inside this graphic and its clip.
    bool Hits(Vec2 windowPixel) const {
        return screen.Contains(windowPixel) && (!clipped || clip.Contains(windowPixel));
    }
};

// Active, enabled root canvases, bottom first (sortingOrder, then creation order).
std::vector<Canvas*> RootCanvases();
// Every active, enabled graphic under the root canvases, bottom first.
std::vector<UIGraphicEntry> CollectGraphics();
// The topmost raycast target that a window pixel hits, or nullptr.
Graphic* RaycastTopmost(Vec2 windowPixel);

}  // namespace hi
