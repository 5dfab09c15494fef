#pragma once
// The download window, opened from the HUD by the keyboard key A. It has no steps of its own
// and the window manager never closes it; its close button hides it.

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hi {

class DownloadWindow final : public Component {
public:
    void OnCloseBtnClick();
};

}  // namespace hi
