/*
 * Links the settings window's buttons to the saved user data and the publisher's SDK. The window
 * keeps no vibration state of its own: ShowVibrator copies it from UserData to the picture, on
 * opening and after each click.
 */
#include "ui/SettingWindow.h"

#include "core/UserData.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/ClickHandlers.h"

namespace hi {
namespace {

const ComponentRegistration<SettingWindow> kRegistration("SettingWindow");
// Handlers are registered under a string, so renaming a method does not change the name it is
// found by.
const ClickHandlerRegistration<SettingWindow> kVibrator("OnVibratorBtnClick",
                                                        &SettingWindow::OnVibratorBtnClick);
const ClickHandlerRegistration<SettingWindow> kPrivacy("OnPrivacyBtnClick",
                                                       &SettingWindow::OnPrivacyBtnClick);
const ClickHandlerRegistration<SettingWindow> kClose("OnClosetBtnClick", &SettingWindow::OnClosetBtnClick);

}  // namespace

void SettingWindow::Reflect(FieldVisitor& v) {
    v.Field("m_VibratorOnImg", m_VibratorOnImg);
}

void SettingWindow::OnEnable() {
    ShowVibrator();
}

void SettingWindow::ShowVibrator() {
    if (GameObject* on = m_VibratorOnImg.Get()) on->SetActive(UserData::Instance().IsVibrator);
}

void SettingWindow::OnVibratorBtnClick() {
    UserData& data = UserData::Instance();
    // The new value has to be stored before ShowVibrator, which reads it back from UserData.
    data.SetVibrator(!data.IsVibrator);
    ShowVibrator();
}

void SettingWindow::OnPrivacyBtnClick() {
    PublisherSdk::Get().ShowPrivacyPage();
}

void SettingWindow::OnClosetBtnClick() {
    gameObject()->SetActive(false);
}

}  // namespace hi
