#pragma once
// Put on a window's panel: each time the window opens the panel grows from 0.8 of its size to
// its full size over 0.2 s, so a window arrives instead of blinking into place. With larger
// text its full size is 1.25 times the authored one. Whatever the text, a panel never passes
// the screen's edges, the notch or the banner: where the screen is too small for it (a
// landscape phone) it is smaller and placed in the room between them. With reduced motion it
// is there at once.

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"

namespace hi {

class UIWindowPop final : public Component {
public:
    void OnEnable() override;
    void Update() override;

    // The panel's full size now, as a scale of its authored size (placing it as it goes).
    float FullScale();

private:
    void Fit();
    std::uint64_t appliedSerial = 0;
    Vec2 appliedScreen{};
    Vec2 authoredPosition{};
    bool placed = false;
    float fullScale = 1;
};

}  // namespace hi
