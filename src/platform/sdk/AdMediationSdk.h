#pragma once
// Stand-in for the ad mediation SDK: rewarded video, interstitial and banner with their
// notifications. The ad network itself is simulated from AdSettings (fill, failures, load
// delay, length); its random numbers come from its own seeded generator.
//
// Every notification is delivered from this module's input phase on the main thread, never
// from inside the call that caused it. Load delays and advertisement lengths run on real
// (unscaled) time, because the game is paused while an advertisement shows.
//
//   AdMediationSdk& ads = AdMediationSdk::Get();
//   Connection c = ads.interstitialEvents.onReady.Add([] { ... });
//   ads.LoadInterstitial();            // onReady or onLoadFailed, load-delay seconds later

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/Signal.h"
#include "platform/sdk/AdPresenter.h"
#include "platform/sdk/AdSettings.h"
#include "platform/sdk/NotificationQueue.h"

namespace hi {

struct AdError {
    enum Code { NetworkError = 1, NoFill = 2, NotLoaded = 3, AnotherAdShowing = 4, ShowFailed = 5 };
    int code = 0;
    std::string description;
};

enum class BannerSize { Standard };
enum class BannerPosition { Top, Bottom };

// Counts since start, for the state line and tests.
struct AdStats {
    int loads = 0;
    int loadFailures = 0;
    int shows = 0;
    int showFailures = 0;
};

class AdMediationSdk final : public EngineModule {
public:
    ModuleOrder order() const override { return ModuleOrder::AdSdk; }
    struct RewardedVideoEvents {
        Signal<> onOpened;
        Signal<const std::string&> onClicked;  // placement
        Signal<> onClosed;
        Signal<bool> onAvailabilityChanged;
        Signal<> onStarted;
        Signal<> onEnded;
        Signal<const std::string&> onRewarded;  // placement
        Signal<const AdError&> onShowFailed;
    };
    struct InterstitialEvents {
        Signal<> onReady;
        Signal<const AdError&> onLoadFailed;
        Signal<> onShowSucceeded;
        Signal<const AdError&> onShowFailed;
        Signal<> onClicked;
        Signal<> onOpened;
        Signal<> onClosed;
    };
    struct BannerEvents {
        Signal<> onLoaded;
        Signal<const AdError&> onLoadFailed;
        Signal<> onClicked;
        Signal<> onScreenPresented;
        Signal<> onScreenDismissed;
        Signal<> onLeftApplication;
    };

    explicit AdMediationSdk(AdSettings settings = {});
    ~AdMediationSdk() override;

    // The SDK of the running engine; installed with default settings on first use if the app
    // did not install it (see SdkStandIns.h).
    static AdMediationSdk& Get();

    // Starts the network; rewarded videos are fetched from then on. The publisher SDK calls
    // it when it becomes ready. Later calls do nothing.
    void Init();
    bool initialized() const { return initialized_; }

    // --- rewarded video ---
    // A fetched video is waiting (it cannot show while another advertisement does).
    bool IsRewardedVideoAvailable() const;
    // Shows a video for `placement`: opened and started follow, then at its end ended,
    // rewarded (when watched to the end) and closed; or show-failed.
    void ShowRewardedVideo(const std::string& placement);

    // --- interstitial ---
    // Ready or load-failed follows after the load delay; while a load runs, another request
    // waits for the same answer; with one loaded, ready is sent again.
    void LoadInterstitial();
    bool IsInterstitialReady() const;
    // Opened and show-succeeded follow, then closed at its end; or show-failed.
    void ShowInterstitial();

    // --- banner ---
    // Loaded (the banner shows) or load-failed follows after the load delay.
    void LoadBanner(BannerSize size, BannerPosition position);
    bool IsBannerShown() const { return bannerShown_; }

    // An advertisement covers the screen now.
    bool IsShowing() const { return showing_.has_value(); }
    const AdSettings& settings() const { return settings_; }
    // New network behaviour from now on (the random sequence goes on).
    void SetSettings(const AdSettings& s) { settings_ = s; }
    const AdStats& stats() const { return stats_; }
    // Replaces the log presenter (by the overlay, OverlayAdPresenter.h); nullptr restores it.
    void SetPresenter(std::unique_ptr<AdPresenter> presenter);

    RewardedVideoEvents rewardedVideoEvents;
    InterstitialEvents interstitialEvents;
    BannerEvents bannerEvents;

    void OnInput() override;

private:
    enum class Slot { Empty, Loading, Loaded };
    struct Showing {
        bool rewarded = false;
        std::string placement;
        double endsAt = 0;       // when it closes by itself
        double videoEndsAt = 0;  // the end of the whole video, which the countdown counts to
        std::uint64_t startFrame = 0;
        // Watched to the end: ended and rewarded come before closed.
        bool watched = false;
    };

    double Now() const;
    void Post(double delay, std::function<void()> fn);
    // The outcome of one load: nullopt when an advertisement was found.
    std::optional<AdError> RollLoad();
    bool RollShowFailure();
    double Uniform();
    void FetchRewardedVideo();
    void SetRewardedAvailable(bool available);
    void FailShow(bool rewarded, AdError error);
    void BeginShow(bool rewarded, const std::string& placement);
    void EndShow(bool closedEarly);

    AdSettings settings_;
    std::mt19937 rng_;
    NotificationQueue queue_;
    std::unique_ptr<AdPresenter> presenter_;
    AdStats stats_;
    bool initialized_ = false;
    Slot rewarded_ = Slot::Empty;
    bool rewardedAvailable_ = false;  // as last notified
    Slot interstitial_ = Slot::Empty;
    bool bannerLoading_ = false;
    bool bannerShown_ = false;
    std::optional<Showing> showing_;
};

}  // namespace hi
