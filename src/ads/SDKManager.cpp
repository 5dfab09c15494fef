/*
 * Owns the three ad units and is the one place they go to for pausing and resuming the game. Awake
 * creates the units, Start initialises the publisher SDK and then starts them, and the ready
 * notification opens the gate that FixedUpdate waits behind. From then on each physics step drives
 * the units and the idle clock that shortens the interstitial interval.
 */
#include "ads/SDKManager.h"

#include "config/ABTestManager.h"
#include "feedback/GameAudio.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/PublisherSdk.h"

namespace hi {

static const ComponentRegistration<SDKManager> kRegistration("SDKManager");

void SDKManager::Awake() {
    DontDestroyOnLoad(gameObject());
    RegisterInstance();
    rewardedVideoAd = std::make_unique<RewardedVideoAd>(*this);
    interstitialVideoAd = std::make_unique<InterstitialVideoAd>(*this);
    bannerAd = std::make_unique<BannerAd>(*this);
    isVelmoraReady = false;
    // Subscribed after the units exist, because the handler dereferences all three, and before
    // Start calls Init.
    readyEvent = PublisherSdk::Get().onReady.Add([this] { OnVelmoraReadyEvent(); });
}

void SDKManager::Start() {
    PublisherSdk::Get().Init();
    rewardedVideoAd->Start();
    interstitialVideoAd->Start();
    bannerAd->Start();
}

void SDKManager::Reflect(FieldVisitor& v) {
    v.Field("UIGrayMaterial", UIGrayMaterial);
}

void SDKManager::OnVelmoraReadyEvent() {
    Log::Info("OnVelmoraReadyEvent");
    isVelmoraReady = true;
    rewardedVideoAd->OnVelmoraReadyEvent();
    interstitialVideoAd->OnVelmoraReadyEvent();
    bannerAd->OnVelmoraReadyEvent();
    ABTestManager::Instance()->OnVelmoraReadyEvent();
}

void SDKManager::FixedUpdate() {
    if (!isVelmoraReady) return;
    rewardedVideoAd->Update();
    interstitialVideoAd->Update();
    bannerAd->Update();

    // The units have already run in this step, so a change of isUnTouchScreen reaches the
    // interstitial interval on the next one.
    if (Input::AnyHeld()) {
        curTouchEndTime = 0;
        isUnTouchScreen = false;
    } else {
        curTouchEndTime += Time::fixedDeltaTime();
        if (curTouchEndTime >= TouchEndInterval) isUnTouchScreen = true;
    }
}

void SDKManager::PlayRewardedVideo(RewardedVideoAd::RewardedCallBack callBack,
                                   const std::string& placementName) {
    if (!rewardedVideoAd->IsVideoReady()) return;
    rewardedVideoAd->ShowVideoAd(placementName, std::move(callBack));
}

bool SDKManager::GetRewardedVideoReady() const {
    return rewardedVideoAd->GetRewardedVideoReady();
}

void SDKManager::StartGame() {
    interstitialVideoAd->StartCounter();
}

// A closed rewarded video ends here, so an interstitial that was already due goes back to counting
// from 0. A failed show does not call it.
void SDKManager::ResetInterstitialVideoAd() {
    interstitialVideoAd->StartCounter();
}

float SDKManager::GetInterstitialVideoAdCounter() const {
    return interstitialVideoAd->GetInterstitialCounter();
}

// With 100 s played, 10 s counted and 5 s without touch, playing gives 90 - 10 = 80 s, while the
// idle rule starts in 15 s and the counter then needs no more: the result is 15 s, not known. With
// 80 s counted, playing gives 10 s, before the idle rule, so 10 s is known.
SDKManager::InterstitialForecast SDKManager::ForecastInterstitial() const {
    const float playing = interstitialVideoAd->SecondsToNextWhilePlaying();
    if (Input::AnyHeld()) return {playing, true};
    const float idle = interstitialVideoAd->SecondsToNextIfIdle(curTouchEndTime, TouchEndInterval);
    return {idle, playing <= idle};
}

void SDKManager::ShowBanner() {
    bannerAd->ShowBanner();
}

void SDKManager::PauseGame() {
    Time::SetTimeScale(0);
    GameAudio::Instance().SetAdShowing(true);
}

void SDKManager::ResumeGame() {
    Time::SetTimeScale(1);
    GameAudio::Instance().SetAdShowing(false);
}

void SDKManager::ResumeAfterAd() {
    if (!AdMediationSdk::Get().IsShowing()) ResumeGame();
}

}  // namespace hi
