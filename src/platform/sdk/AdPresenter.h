#pragma once
// What the player sees of the ad network. The game draws an advertisement as a full-screen
// overlay with a countdown and a close button above everything, and the banner as a strip at
// the bottom (OverlayAdPresenter). LogAdPresenter, the ad network's default, only writes log
// lines and never presses close, so an advertisement plays its full length.

#include <string>

namespace hi {

// The bottom banner's height in canvas units (a phone's standard banner, 50 points): the
// strip the game keeps its windows and buttons out of.
constexpr float kBannerHeight = 150;

struct AdView {
    std::string format;     // "rewarded video" or "interstitial"
    std::string placement;  // empty for interstitials
    float seconds = 0;      // full length, real time
};

class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    // An advertisement starts showing.
    virtual void Open(const AdView& ad) = 0;
    // Once a frame while it shows, from the frame after Open, with the seconds left of the
    // whole video; returns true when the player pressed the close button.
    virtual bool Frame(float secondsLeft) = 0;
    // The advertisement is gone.
    virtual void Close() = 0;
    // The bottom banner appears or goes.
    virtual void SetBanner(bool visible) = 0;
};

class LogAdPresenter final : public AdPresenter {
public:
    void Open(const AdView& ad) override;
    bool Frame(float secondsLeft) override;
    void Close() override;
    void SetBanner(bool visible) override;

private:
    AdView current_;
    bool bannerVisible_ = false;
};

}  // namespace hi
