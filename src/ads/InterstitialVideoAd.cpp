#include "ads/InterstitialVideoAd.h"

#include "ads/SDKManager.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/ui/UIModule.h"

namespace hi {
namespace {
constexpr float kIdleInterval = 20;
constexpr float kEarlyInterval = 90;
constexpr float kMiddleInterval = 60;
constexpr float kLateInterval = 50;
}  // namespace

void InterstitialVideoAd::Init() {
    VideoAdBase::Init();
    isDoVideoing = false;
    interstitialTime = kEarlyInterval;
    interstitialCounter = 0;
    isStartCounter = false;
    isCounterComplete = false;
}

void InterstitialVideoAd::Update() {
    const float dt = Time::fixedDeltaTime();
    curGameTime += dt;
    if (manager.isUnTouchScreen)
        interstitialTime = kIdleInterval;
    else if (curGameTime <= gameTime1)
        interstitialTime = kEarlyInterval;
    else if (curGameTime <= gameTime2)
        interstitialTime = kMiddleInterval;
    else
        interstitialTime = kLateInterval;

    if (!isVelmoraReady && !isStartCounter) return;
    if (isCounterComplete) {
        if (isVideoReady && !isDoVideoing && AdMediationSdk::Get().IsInterstitialReady()) {
            isDoVideoing = true;
            AdMediationSdk::Get().ShowInterstitial();
            manager.PauseGame();
            // The advertisement covers the screen: a finger on the joystick or a button lets go
            // now, so the car stops and nothing stays held when the game resumes.
            if (UIModule* ui = Engine::Get().GetModule<UIModule>()) ui->CancelPresses();
        }
        return;
    }
    interstitialCounter += dt;
    if (interstitialCounter >= interstitialTime) {
        interstitialCounter = 0;
        isStartCounter = false;
        isCounterComplete = true;
    }
}

void InterstitialVideoAd::RegisterAdEvent() {
    auto& events = AdMediationSdk::Get().interstitialEvents;
    adEvents.push_back(events.onReady.Add([this] { isVideoReady = true; }));
    adEvents.push_back(events.onLoadFailed.Add([this](const AdError&) { Load(); }));
    adEvents.push_back(events.onShowSucceeded.Add([] {}));
    // A failed show stays due and is shown once the next interstitial is ready.
    adEvents.push_back(events.onShowFailed.Add([this](const AdError&) { Load(); }));
    adEvents.push_back(events.onClicked.Add([] {}));
    adEvents.push_back(events.onOpened.Add([] {}));
    adEvents.push_back(events.onClosed.Add([this] { OnClosed(); }));
}

void InterstitialVideoAd::OnVelmoraReadyEvent() {
    VideoAdBase::OnVelmoraReadyEvent();
    Load();
}

void InterstitialVideoAd::StartCounter() {
    interstitialCounter = 0;
    isStartCounter = true;
    isCounterComplete = false;
    isDoVideoing = false;
}

void InterstitialVideoAd::Load() {
    isDoVideoing = false;
    isVideoReady = false;
    // Undoes this unit's own pause after a failed show; a rewarded video on the screen keeps
    // the game paused.
    manager.ResumeAfterAd();
    AdMediationSdk::Get().LoadInterstitial();
}

void InterstitialVideoAd::OnClosed() {
    isDoVideoing = false;
    manager.ResumeAfterAd();
    interstitialCounter = 0;
    isStartCounter = true;
    isCounterComplete = false;
    Load();
}

}  // namespace hi
