#pragma once
// Put on a window's panel: each time the window opens the panel grows from 0.8 of its size to
// its full size over 0.2 s, so a window arrives instead of blinking into place. With larger
// text its full size is 1.25 times the authored one (less where the screen is too small);
// with reduced motion it is there at once.

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hi {

class UIWindowPop final : public Component {
public:
    void OnEnable() override;
    void Update() override;

    // The panel's full size now, as a scale of its authored size.
    float FullScale() const;

private:
    std::uint64_t appliedSerial = 0;
};

}  // namespace hi
