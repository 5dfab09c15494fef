#pragma once
// Lays the active children of its object out in rows of `columns` cells, top row first and
// each row centred: the farm's pet list and the skin shop's entries, whose items are made at
// run time. Runs after the frame's updates, so items made this frame are placed before drawing.

#include "platform/scene/Engine.h"

namespace hi {

class UIGridLayout final : public Component {
public:
    void Reflect(FieldVisitor& v) override;
    void LateUpdate() override;
    // Places the children now.
    void Layout();

    Vec2 cellSize{200, 200};
    Vec2 spacing{24, 24};
    int columns = 3;
};

}  // namespace hi
