#pragma once
// Put on a rewarded-video button: greys its images and makes it unclickable while no
// rewarded video is ready. Polls the ad layer every 0.1 s of game time.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hi {

class Button;
class Image;

class RewardedBtn final : public Component {
public:
    void Awake() override;
    void FixedUpdate() override;
    bool IsReadyShown() const { return IsReady; }

private:
    void SetGray(bool ready);

    Ref<Button> button;
    std::vector<Ref<Image>> imgs;
    bool IsReady = false;
    float curTime = 0;
    float TimeInterval = 0.1f;
};

}  // namespace hi
