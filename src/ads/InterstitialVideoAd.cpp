#include "ads/InterstitialVideoAd.h"

#include "ads/SDKManager.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/ui/UIModule.h"

#include <algorithm>
#include <limits>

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

float InterstitialVideoAd::PlayingInterval(float gameTime) const {
    if (gameTime <= gameTime1) return kEarlyInterval;
    if (gameTime <= gameTime2) return kMiddleInterval;
    return kLateInterval;
}

float InterstitialVideoAd::SecondsToNextWhilePlaying() const {
    // The interval only shortens as play time goes on: the first stretch of play time in
    // which the counter reaches the interval of that stretch is the one the ad comes in.
    const float step = Time::fixedDeltaTime();
    const float stretchEnds[] = {gameTime1, gameTime2, std::numeric_limits<float>::infinity()};
    float stretchStart = 0;
    for (float end : stretchEnds) {
        if (curGameTime < end) {
            // A stretch starts once the play time is past its mark: one step after it.
            const float from = std::max(curGameTime, stretchStart);
            const float due = std::max(from, curGameTime + PlayingInterval(from) - interstitialCounter);
            if (due <= end || end == stretchEnds[2]) return due - curGameTime;
        }
        stretchStart = end + step;
    }
    return 0;
}

float InterstitialVideoAd::SecondsToNextIfIdle(float awayFor, float idleAfter) const {
    const float untilIdle = std::max(idleAfter - awayFor, 0.0f);
    const float playing = SecondsToNextWhilePlaying();
    if (playing <= untilIdle) return playing;
    // Idle, the interval is the short one: due as soon as the counter has reached it.
    return std::max(untilIdle, kIdleInterval - interstitialCounter);
}

void InterstitialVideoAd::Update() {
    const float dt = Time::fixedDeltaTime();
    curGameTime += dt;
    interstitialTime = manager.isUnTouchScreen ? kIdleInterval : PlayingInterval(curGameTime);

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
