#pragma once
// Settings: vibration on or off (saved at once) and the publisher's privacy page. Opened from
// the HUD's gear.

#include "platform/scene/Engine.h"

namespace hi {

class SettingWindow final : public Component {
public:
    void OnVibratorBtnClick();
    void OnPrivacyBtnClick();
    void OnClosetBtnClick();

    void OnEnable() override;
    void Reflect(FieldVisitor& v) override;

    // Shown exactly when vibration is on.
    Ref<GameObject> m_VibratorOnImg;
    // Sound and music toggles go here, beside the vibration row, once the game has sound.

private:
    void ShowVibrator();
};

}  // namespace hi
