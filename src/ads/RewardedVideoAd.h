#pragma once
// The rewarded-video unit: shows a video on request and tells the requester whether the ad
// SDK reported the reward before the video closed. The game is paused while it shows.

#include <functional>
#include <string>

#include "ads/VideoAdBase.h"

namespace hi {

class RewardedVideoAd final : public VideoAdBase {
public:
    // The result of one request: true exactly when the reward was reported.
    using RewardedCallBack = std::function<void(bool isRewarded)>;

    using VideoAdBase::VideoAdBase;

    // Shows a video for `placementName` when one is ready; otherwise does nothing and never
    // calls back. A new request replaces the callback of an earlier one.
    void ShowVideoAd(const std::string& placementName, RewardedCallBack callBack);
    bool GetRewardedVideoReady() const { return isVideoReady; }
    // A video this unit asked for is on the screen.
    bool IsShowing() const { return isShowing; }

    void Update() override {}
    void RegisterAdEvent() override;

private:
    void OnClosed();
    void OnShowFailed();

    RewardedCallBack rewardedCallBack;
    bool isRewarded = false;
    bool isShowing = false;
};

}  // namespace hi
