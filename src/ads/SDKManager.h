#pragma once
// The game's one contact with advertising and with the publisher SDK's readiness. Placed in
// the loading scene, it registers itself when created and survives scene loads; it owns the
// rewarded, interstitial and banner units, drives them each physics step once the publisher
// SDK is ready, and tracks whether the player has stopped touching the screen.
//
//   SDKManager::Instance()->PlayRewardedVideo([this](bool isRewarded) {
//       if (isRewarded) GrantReward();
//   }, ConstantDefine::Extra_Gold);

#include <memory>
#include <string>

#include "ads/BannerAd.h"
#include "ads/InterstitialVideoAd.h"
#include "ads/RewardedVideoAd.h"
#include "events/SingletonMono.h"
#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"

namespace hi {

class SDKManager final : public SingletonMono<SDKManager, SingletonRule::SelfRegistered> {
public:
    // Null until the component placed in the scene is created.

    // Name of the shared grey-out material windows put on images of unavailable offers.
    std::string UIGrayMaterial = "UIGray";
    // Nothing was touched or pressed for TouchEndInterval seconds of physics time.
    bool isUnTouchScreen = false;

    // Shows a rewarded video when one is ready; otherwise nothing happens and `callBack` is
    // never called. The game is paused while it plays; on close it resumes, the interstitial
    // interval restarts and `callBack` gets true exactly when the reward was reported; a
    // failed show gives false.
    void PlayRewardedVideo(RewardedVideoAd::RewardedCallBack callBack, const std::string& placementName);
    bool GetRewardedVideoReady() const;
    bool GetVelmoraReady() const { return isVelmoraReady; }
    // Restarts the interstitial interval; the main HUD calls it on its first frame.
    void StartGame();
    void ResetInterstitialVideoAd();
    // Seconds counted toward the next interstitial.
    float GetInterstitialVideoAdCounter() const;
    // When the next interstitial comes, as far as the game can tell now. `known` holds while
    // the player plays (touches or holds a key) or when it comes before the idle rule could
    // bring it sooner; otherwise it depends on whether the player comes back, and `seconds`
    // is the soonest it can come (if they stay away).
    struct InterstitialForecast {
        float seconds = 0;
        bool known = false;
    };
    InterstitialForecast ForecastInterstitial() const;
    // Loads and shows the bottom banner.
    void ShowBanner();
    // Time scale 0 and 1; pauses are not counted.
    void PauseGame();
    void ResumeGame();
    // Time scale 1 unless an advertisement still covers the screen.
    void ResumeAfterAd();
    // Handler of the publisher SDK's ready notification.
    void OnVelmoraReadyEvent();

    RewardedVideoAd& GetRewardedVideoAd() { return *rewardedVideoAd; }
    InterstitialVideoAd& GetInterstitialVideoAd() { return *interstitialVideoAd; }
    BannerAd& GetBannerAd() { return *bannerAd; }
    float GetCurTouchEndTime() const { return curTouchEndTime; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Reflect(FieldVisitor& v) override;

private:
    std::unique_ptr<RewardedVideoAd> rewardedVideoAd;
    std::unique_ptr<InterstitialVideoAd> interstitialVideoAd;
    std::unique_ptr<BannerAd> bannerAd;
    float curTouchEndTime = 0;
    float TouchEndInterval = 20;
    bool isVelmoraReady = false;
    // Ends with the manager, so a destroyed manager is never called.
    Connection readyEvent;
};

}  // namespace hi
