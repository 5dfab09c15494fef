/*
 * Offers two ways to open the trolley, and both end by hiding the window. The gem button compares
 * the gems held with kGemsNeeded and goes through Open(), which calls the trolley manager. The
 * video button waits for its callback and goes through OpenedByVideo(), which leaves the opening
 * to the reward grant. Update() keeps the gem button's look in step with the same comparison.
 */
#include "ui/shop/OpenRailwayWindow.h"

#include <string>

#include "ads/SDKManager.h"
#include "config/ConstantDefine.h"
#include "config/ScenePaths.h"
#include "economy/VideoRewards.h"
#include "economy/buildings/TrolleyManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/ClickHandlers.h"
#include "save/UserData.h"
#include "ui/widgets/PriceButton.h"

namespace hi {
namespace {

const ComponentRegistration<OpenRailwayWindow> kRegistration("OpenRailwayWindow");
const ClickHandlerRegistration<OpenRailwayWindow> kGem(handlers::OnGemBtnClick,
                                                       &OpenRailwayWindow::OnGemBtnClick);
const ClickHandlerRegistration<OpenRailwayWindow> kRV(handlers::OnRVBtnClick,
                                                      &OpenRailwayWindow::OnRVBtnClick);
const ClickHandlerRegistration<OpenRailwayWindow> kClose(handlers::OnCloseBtnClick,
                                                         &OpenRailwayWindow::OnCloseBtnClick);

}  // namespace

void OpenRailwayWindow::Open() {
    if (TrolleyManager* trolley = TrolleyManager::Instance()) trolley->OpenTrolley();
    gameObject()->SetActive(false);
}

void OpenRailwayWindow::OpenedByVideo() {
    GrantVideoReward(VideoReward::Trolley());
    gameObject()->SetActive(false);
}

// Compares before setting, so the button is touched only when the answer flips: going from 9 to 10
// gems makes one call, and an 11th gem makes none.
void OpenRailwayWindow::Update() {
    // The gems can change while the window is open (a video of the farm's), so the look follows.
    if (PriceButton* price = PriceOf(gameObject(), "Panel/GemBtn"))
        if (price->affordable() != (UserData::Instance().gem() >= kGemsNeeded))
            price->SetAffordable(UserData::Instance().gem() >= kGemsNeeded);
}

void OpenRailwayWindow::OnGemBtnClick() {
    // The threshold is inclusive and the gems are only read: 10 opens the trolley, 9 makes the
    // button refuse.
    if (UserData::Instance().gem() >= kGemsNeeded) {
        Open();
        return;
    }
    if (PriceButton* price = PriceOf(gameObject(), "Panel/GemBtn")) price->Refuse();
}

void OpenRailwayWindow::OnRVBtnClick() {
    SDKManager* sdk = SDKManager::Instance();
    if (!sdk) return;
    // The window may be gone when the video ends, so the callback goes through a handle and does
    // nothing without it.
    Ref<OpenRailwayWindow> self(this);
    sdk->PlayRewardedVideo(
        [self](bool isRewarded) {
            Log::Info(std::string("OnRVBtnClick == ") + (isRewarded ? "True" : "False"));
            if (OpenRailwayWindow* w = self.Get(); w && isRewarded) w->OpenedByVideo();
        },
        std::string(ConstantDefine::Trolley_RV));
}

void OpenRailwayWindow::OnCloseBtnClick() {
    gameObject()->SetActive(false);
}

}  // namespace hi
