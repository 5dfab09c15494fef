#include "platform/render/DrawList2D.h"

#include <utility>

namespace hi {
namespace {

DrawList2D& List() {
    static DrawList2D list;
    return list;
}

std::function<void(DrawList2D&)>& PendingFill() {
    static std::function<void(DrawList2D&)> fill;
    return fill;
}

}  // namespace

DrawList2D& FrameDrawList2D() {
    DrawList2D& list = List();
    // Taken out first: the fill may itself reach for the list.
    if (auto fill = std::exchange(PendingFill(), nullptr)) fill(list);
    return list;
}

void DeferFrameDrawList2DFill(std::function<void(DrawList2D&)> fill) {
    List().Clear();
    PendingFill() = std::move(fill);
}

void CancelFrameDrawList2DFill() {
    PendingFill() = nullptr;
}

}  // namespace hi
