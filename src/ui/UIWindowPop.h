#pragma once
// Put on a window's panel: each time the window opens the panel grows from 0.8 of its size to
// its full size over 0.2 s, so a window arrives instead of blinking into place.

#include "platform/scene/Engine.h"

namespace hi {

class UIWindowPop final : public Component {
public:
    void OnEnable() override;
};

}  // namespace hi
