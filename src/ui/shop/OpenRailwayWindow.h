#pragma once
// The window that opens the rail trolley on this island: with at least 10 gems (which it does
// not take), or for a watched video. Opened by the railway zone while the trolley is closed.

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hi {

class OpenRailwayWindow final : public Component {
public:
    void OnGemBtnClick();
    void OnRVBtnClick();
    void OnCloseBtnClick();
    void Update() override;

    // Gems a player must hold to open the trolley with the gem button.
    static constexpr int kGemsNeeded = 10;

private:
    void Open();
    // The trolley opened by a watched video.
    void OpenedByVideo();
};

}  // namespace hi
