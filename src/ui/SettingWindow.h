#pragma once
// Settings: vibration, sound and music on or off (each saved at once) and the publisher's
// privacy page. Opened from the HUD's gear.

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hi {

class SettingWindow final : public Component {
public:
    void OnVibratorBtnClick();
    void OnSoundBtnClick();
    void OnMusicBtnClick();
    void OnPrivacyBtnClick();
    void OnClosetBtnClick();

    void OnEnable() override;
    void Reflect(FieldVisitor& v) override;

    // Each shown exactly when its setting is on.
    Ref<GameObject> m_VibratorOnImg;
    Ref<GameObject> m_SoundOnImg;
    Ref<GameObject> m_MusicOnImg;

private:
    void ShowSwitches();
};

}  // namespace hi
