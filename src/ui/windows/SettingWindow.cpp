/*
 * Connects the settings buttons to their stores: vibration is in UserData, sound and music in
 * GameAudio, the rest in ComfortSettings. The window keeps no copy of any value. A switch's
 * handler changes the store and then calls ShowSwitches, which reads everything back and sets the
 * "On" pictures to match. Opening the window does the same reading.
 */
#include "ui/windows/SettingWindow.h"

#include "config/ScenePaths.h"
#include "feedback/GameAudio.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/ClickHandlers.h"
#include "save/UserData.h"

namespace hi {
namespace {

const ComponentRegistration<SettingWindow> kRegistration("SettingWindow");
// Each of these constants pairs a click name with a method when it is constructed at static
// initialisation; nothing else here refers to it, so a new button needs its own registration as
// well as its method.
const ClickHandlerRegistration<SettingWindow> kVibrator(handlers::OnVibratorBtnClick,
                                                        &SettingWindow::OnVibratorBtnClick);
const ClickHandlerRegistration<SettingWindow> kSound(handlers::OnSoundBtnClick,
                                                     &SettingWindow::OnSoundBtnClick);
const ClickHandlerRegistration<SettingWindow> kMusic(handlers::OnMusicBtnClick,
                                                     &SettingWindow::OnMusicBtnClick);
const ClickHandlerRegistration<SettingWindow> kPrivacy(handlers::OnPrivacyBtnClick,
                                                       &SettingWindow::OnPrivacyBtnClick);
const ClickHandlerRegistration<SettingWindow> kFloating(handlers::OnFloatingJoystickBtnClick,
                                                        &SettingWindow::OnFloatingJoystickBtnClick);
const ClickHandlerRegistration<SettingWindow> kLeftHanded(handlers::OnLeftHandedBtnClick,
                                                          &SettingWindow::OnLeftHandedBtnClick);
const ClickHandlerRegistration<SettingWindow> kLargerText(handlers::OnLargerTextBtnClick,
                                                          &SettingWindow::OnLargerTextBtnClick);
const ClickHandlerRegistration<SettingWindow> kReducedMotion(handlers::OnReducedMotionBtnClick,
                                                             &SettingWindow::OnReducedMotionBtnClick);
const ClickHandlerRegistration<SettingWindow> kBatterySaver(handlers::OnBatterySaverBtnClick,
                                                            &SettingWindow::OnBatterySaverBtnClick);
const ClickHandlerRegistration<SettingWindow> kDropShapes(handlers::OnDropShapesBtnClick,
                                                          &SettingWindow::OnDropShapesBtnClick);
const ClickHandlerRegistration<SettingWindow> kFullDetail(handlers::OnFullDetailBtnClick,
                                                          &SettingWindow::OnFullDetailBtnClick);
const ClickHandlerRegistration<SettingWindow> kClose(handlers::OnClosetBtnClick,
                                                     &SettingWindow::OnClosetBtnClick);

}  // namespace

void SettingWindow::Reflect(FieldVisitor& v) {
    v.Field("m_VibratorOnImg", m_VibratorOnImg);
    v.Field("m_SoundOnImg", m_SoundOnImg);
    v.Field("m_MusicOnImg", m_MusicOnImg);
    v.Field("m_ComfortOnImgs", m_ComfortOnImgs);
}

// Reading again at every opening picks up settings that changed while the window was hidden.
void SettingWindow::OnEnable() {
    ShowSwitches();
}

void SettingWindow::ShowSwitches() {
    GameAudio& audio = GameAudio::Instance();
    if (GameObject* on = m_VibratorOnImg.Get()) on->SetActive(UserData::Instance().IsVibrator());
    if (GameObject* on = m_SoundOnImg.Get()) on->SetActive(audio.SoundOn());
    if (GameObject* on = m_MusicOnImg.Get()) on->SetActive(audio.MusicOn());
    const ComfortSettings& comfort = ComfortSettings::Instance();
    // The index is the Comfort value itself, so the pictures must be listed in the enum's order.
    // The loop stops at the shorter of the two: a list of three pictures covers settings 0 to 2,
    // and pictures beyond Count are left as they are. Empty references are skipped without
    // shifting the others.
    for (std::size_t i = 0; i < m_ComfortOnImgs.size() && i < static_cast<std::size_t>(Comfort::Count); ++i)
        if (GameObject* on = m_ComfortOnImgs[i].Get()) on->SetActive(comfort.IsOn(static_cast<Comfort>(i)));
}

// Shared by the comfort buttons' handlers in the header. The setting must change before the
// pictures are refreshed, or they would show the old state.
void SettingWindow::Toggle(Comfort setting) {
    ComfortSettings::Instance().Toggle(setting);
    ShowSwitches();
}

void SettingWindow::OnVibratorBtnClick() {
    UserData& data = UserData::Instance();
    // Writes the opposite of the stored value, not of what the picture shows, so a missing picture
    // does not affect the switch.
    data.SetVibrator(!data.IsVibrator());
    ShowSwitches();
}

void SettingWindow::OnSoundBtnClick() {
    GameAudio& audio = GameAudio::Instance();
    audio.SetSoundOn(!audio.SoundOn());
    ShowSwitches();
}

void SettingWindow::OnMusicBtnClick() {
    GameAudio& audio = GameAudio::Instance();
    audio.SetMusicOn(!audio.MusicOn());
    ShowSwitches();
}

void SettingWindow::OnPrivacyBtnClick() {
    // No switch changes here, so the pictures need no refresh.
    PublisherSdk::Get().ShowPrivacyPage();
}

void SettingWindow::OnClosetBtnClick() {
    // Nothing is left to apply on closing, since each press has already written its setting.
    gameObject()->SetActive(false);
}

}  // namespace hi
