#include "ads/RewardedVideoAd.h"

#include "ads/SDKManager.h"
#include "platform/sdk/AdMediationSdk.h"

namespace hi {

void RewardedVideoAd::ShowVideoAd(const std::string& placementName, RewardedCallBack callBack) {
    if (!isVideoReady) return;
    isVideoReady = false;
    isShowing = true;
    manager.PauseGame();
    rewardedCallBack = std::move(callBack);
    isRewarded = false;
    AdMediationSdk::Get().ShowRewardedVideo(placementName);
}

void RewardedVideoAd::RegisterAdEvent() {
    auto& events = AdMediationSdk::Get().rewardedVideoEvents;
    adEvents.push_back(events.onOpened.Add([] {}));
    adEvents.push_back(events.onClicked.Add([](const std::string&) {}));
    adEvents.push_back(events.onClosed.Add([this] { OnClosed(); }));
    adEvents.push_back(events.onAvailabilityChanged.Add([this](bool available) {
        // A video that becomes available while one shows waits for the close: the showing
        // video must not be requested twice.
        if (!isShowing) isVideoReady = available;
    }));
    adEvents.push_back(events.onStarted.Add([] {}));
    adEvents.push_back(events.onEnded.Add([] {}));
    adEvents.push_back(events.onRewarded.Add([this](const std::string&) { isRewarded = true; }));
    adEvents.push_back(events.onShowFailed.Add([this](const AdError&) { OnShowFailed(); }));
}

// A close or failure that does not end a showing of ours (a network repeating itself) is
// ignored: answering it would grant a reward twice or resume a game paused by another video.
void RewardedVideoAd::OnClosed() {
    if (!isShowing) return;
    isShowing = false;
    isVideoReady = AdMediationSdk::Get().IsRewardedVideoAvailable();
    manager.ResetInterstitialVideoAd();
    manager.ResumeAfterAd();
    // A copy: the callback may ask for the next video, which replaces the stored one.
    if (auto callBack = rewardedCallBack) callBack(isRewarded);
}

void RewardedVideoAd::OnShowFailed() {
    if (!isShowing) return;
    isShowing = false;
    isVideoReady = AdMediationSdk::Get().IsRewardedVideoAvailable();
    manager.ResumeAfterAd();
    if (auto callBack = rewardedCallBack) callBack(false);
}

}  // namespace hi
