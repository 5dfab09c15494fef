#pragma once
// An axis-aligned rectangle given by its two corners.

#include "platform/scene/Math.h"

namespace hi {

struct Rect {
    Vec2 min;
    Vec2 max;

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    // Edges included, so a point on the border of two touching rectangles hits both.
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool operator==(const Rect&) const = default;
};

}  // namespace hi
