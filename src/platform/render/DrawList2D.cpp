#include "platform/render/DrawList2D.h"

namespace hi {

DrawList2D& FrameDrawList2D() {
    static DrawList2D list;
    return list;
}

}  // namespace hi
