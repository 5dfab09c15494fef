/*
 * Arranges the active children in rows from the top down, in child order, with each row centred on
 * its own width. LateUpdate repeats the layout every frame, so cells that appear, vanish or change
 * are picked up without notice; callers that have just filled a list call Layout themselves.
 */
#include "ui/shop/UIGridLayout.h"

#include <algorithm>
#include <vector>

#include "platform/ui/RectTransform.h"

namespace hi {
namespace {

const ComponentRegistration<UIGridLayout> kRegistration("UIGridLayout");

}  // namespace

void UIGridLayout::Reflect(FieldVisitor& v) {
    v.Field("cellSize", cellSize);
    v.Field("spacing", spacing);
    v.Field("columns", columns);
}

void UIGridLayout::LateUpdate() {
    Layout();
}

void UIGridLayout::Layout() {
    std::vector<RectTransform*> cells;
    for (Transform* child : transform()->children())
        if (child->gameObject()->activeSelf())
            if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) cells.push_back(rt);
    // A column count of zero or less becomes 1, which keeps the divisions below valid.
    const int perRow = std::max(columns, 1);
    const int count = static_cast<int>(cells.size());
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        // The last row may be short: with 7 cells in 3 columns, cell 6 is in row 2, where 7 - 6 =
        // 1 cell remains.
        const int inRow = std::min(perRow, count - row * perRow);
        const int col = i % perRow;
        const float rowWidth =
            static_cast<float>(inRow) * cellSize.x + static_cast<float>(inRow - 1) * spacing.x;
        RectTransform* rt = cells[i];
        // Anchored to the parent's top centre with a centred pivot, so x runs from the middle and
        // y goes negative downwards.
        rt->SetAnchorMin(Vec2(0.5f, 1));
        rt->SetAnchorMax(Vec2(0.5f, 1));
        rt->SetPivot(Vec2(0.5f, 0.5f));
        rt->SetSizeDelta(cellSize);
        // With cells of 100 and gaps of 10, a row of three is 320 wide and sits at x = -110, 0 and
        // 110, a row of two at -55 and 55. The rows lie at y = -50, -160 and so on.
        rt->SetAnchoredPosition(
            Vec2(-rowWidth / 2 + cellSize.x / 2 + static_cast<float>(col) * (cellSize.x + spacing.x),
                 -cellSize.y / 2 - static_cast<float>(row) * (cellSize.y + spacing.y)));
    }
}

}  // namespace hi
