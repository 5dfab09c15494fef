/*
 * Works out the returning player's gold gift and pays it through one of two buttons. Init stores
 * the amount in GoldNum on activation, and both the text and Grant use that value, so the player
 * is paid from the number shown. Both buttons end in Grant, which also closes the window.
 */
#include "ui/windows/WelcomeBackWindow.h"

#include <string>

#include "ads/SDKManager.h"
#include "config/ConstantDefine.h"
#include "config/ScenePaths.h"
#include "economy/Rewards.h"
#include "economy/VideoRewards.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/ClickHandlers.h"
#include "platform/ui/Text.h"
#include "save/UserData.h"
#include "ui/UIManager.h"

namespace hi {
namespace {

const ComponentRegistration<WelcomeBackWindow> kRegistration("WelcomeBackWindow");
const ClickHandlerRegistration<WelcomeBackWindow> kRV(handlers::OnRVBtnClick,
                                                      &WelcomeBackWindow::OnRVBtnClick);
const ClickHandlerRegistration<WelcomeBackWindow> kNo(handlers::OnNoBtnClick,
                                                      &WelcomeBackWindow::OnNoBtnClick);

}  // namespace

void WelcomeBackWindow::Reflect(FieldVisitor& v) {
    v.Field("m_GoldNumText", m_GoldNumText);
}

void WelcomeBackWindow::OnEnable() {
    Init();
}

void WelcomeBackWindow::Init() {
    UserData& data = UserData::Instance();
    GoldNum = Rewards::WelcomeBackGold(GoldNum, data.GetUnlockMaxLevel());
    if (Text* t = m_GoldNumText.Get()) t->SetText(std::to_string(GoldNum));
}

void WelcomeBackWindow::Grant(bool watched) {
    // Both ways receive the same GoldNum; the larger gift for a video is not multiplied here.
    if (watched)
        GrantVideoReward(VideoReward::WelcomeBack(GoldNum));
    else
        PayWelcomeBack(GoldNum);
    // Switching the window off also marks the gift as paid: a video callback that arrives later
    // finds it inactive and grants nothing.
    gameObject()->SetActive(false);
    if (UIManager* ui = UIManager::Instance()) ui->ShowGoldEffect();
}

void WelcomeBackWindow::OnNoBtnClick() {
    Grant(false);
}

void WelcomeBackWindow::OnRVBtnClick() {
    SDKManager* sdk = SDKManager::Instance();
    // Without an SDK, or after a video that earned no reward, the window stays open and the plain
    // gift can still be taken.
    if (!sdk) return;
    Ref<WelcomeBackWindow> self(this);
    sdk->PlayRewardedVideo(
        [self](bool isRewarded) {
            WelcomeBackWindow* w = self.Get();
            // The gift is paid once: a window closed meanwhile has paid already.
            if (!isRewarded || !w || !w->gameObject()->activeInHierarchy()) return;
            w->Grant(true);
        },
        std::string(ConstantDefine::Welcome_Back));
}

}  // namespace hi
