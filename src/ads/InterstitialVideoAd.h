#pragma once
// The interstitial unit: counts play time and shows an interstitial when its interval has
// passed. The interval shortens the longer this run has been played, and is shortest while
// the player is idle. States: counting, due (shown once one is loaded), showing (paused).

#include "ads/VideoAdBase.h"

namespace hi {

class InterstitialVideoAd final : public VideoAdBase {
public:
    using VideoAdBase::VideoAdBase;

    // Back to counting from 0, whatever the state.
    void StartCounter();
    // Seconds counted toward the next interstitial.
    float GetInterstitialCounter() const { return interstitialCounter; }
    // The interval in force at the last step, in seconds.
    float GetInterstitialTime() const { return interstitialTime; }
    bool IsCounterComplete() const { return isCounterComplete; }
    // Counting toward the next interstitial now (the HUD's countdown shows it).
    bool IsCounting() const { return (isVelmoraReady || isStartCounter) && !isCounterComplete; }
    // Seconds of play until the next interstitial is due while the player keeps playing: the
    // interval in force now, shortened when the play time passes 450 s and 900 s on the way.
    float SecondsToNextWhilePlaying() const;
    // The same for a player who stays away from the screen from now on, having been away for
    // `awayFor` seconds: the idle interval holds once `idleAfter` seconds away have passed.
    float SecondsToNextIfIdle(float awayFor, float idleAfter) const;
    // A show was asked for and has not closed.
    bool IsShowing() const { return isDoVideoing; }

    void Init() override;
    void Update() override;
    void RegisterAdEvent() override;
    void OnVelmoraReadyEvent() override;

private:
    // The interval while the player plays, at `gameTime` seconds of play.
    float PlayingInterval(float gameTime) const;
    void Load();
    void OnClosed();

    float interstitialTime = 90;
    float interstitialCounter = 0;
    bool isStartCounter = false;
    bool isCounterComplete = false;
    bool isDoVideoing = false;
    float curGameTime = 0;
    // Play time up to which the interval is 90 s, then up to which it is 60 s; 50 s after.
    float gameTime1 = 450;
    float gameTime2 = 900;
};

}  // namespace hi
