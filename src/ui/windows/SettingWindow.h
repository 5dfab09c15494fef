#pragma once
// Settings: vibration, sound and music on or off, the comfort settings (ComfortSettings; each
// saved at once) and the publisher's privacy page. Opened from the HUD's gear.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "save/ComfortSettings.h"

namespace hi {

class SettingWindow final : public Component {
public:
    void OnVibratorBtnClick();
    void OnSoundBtnClick();
    void OnMusicBtnClick();
    void OnFloatingJoystickBtnClick() { Toggle(Comfort::FloatingJoystick); }
    void OnLeftHandedBtnClick() { Toggle(Comfort::LeftHanded); }
    void OnLargerTextBtnClick() { Toggle(Comfort::LargerText); }
    void OnReducedMotionBtnClick() { Toggle(Comfort::ReducedMotion); }
    void OnBatterySaverBtnClick() { Toggle(Comfort::BatterySaver); }
    void OnDropShapesBtnClick() { Toggle(Comfort::DropShapes); }
    void OnFullDetailBtnClick() { Toggle(Comfort::FullDetail); }
    void OnPrivacyBtnClick();
    void OnClosetBtnClick();

    void OnEnable() override;
    void Reflect(FieldVisitor& v) override;

    // Each shown exactly when its setting is on.
    Ref<GameObject> m_VibratorOnImg;
    Ref<GameObject> m_SoundOnImg;
    Ref<GameObject> m_MusicOnImg;
    // The comfort switches' "On" pictures, in the order of the Comfort settings.
    std::vector<Ref<GameObject>> m_ComfortOnImgs;

private:
    void ShowSwitches();
    void Toggle(Comfort setting);
};

}  // namespace hi
