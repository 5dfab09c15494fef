/*
 * Plays the part of an ad network: load and show requests roll random outcomes and answer through
 * events on a later frame. Requests change the slot states at once and post their notifications to
 * queue_. OnInput drives the rest: it first delivers what is due, then advances the advertisement
 * on screen and ends it when its time is up or close is pressed. Rewarded videos and interstitials
 * have separate slots but share showing_, so one blocks the other. Rewarded videos refill
 * themselves after Init, while interstitials and banners load on request.
 */
#include "platform/sdk/AdMediationSdk.h"

#include "platform/sdk/SdkStandIns.h"

namespace hi {
namespace {
// Absorbs rounding in summed frame times, so an advertisement closes on the frame its end falls
// on, not one later.
constexpr double kTimeEpsilon = 1e-6;
// Keeps the ad network's sequence apart from the engine's for the same --seed.
constexpr std::uint32_t kSeedSalt = 0xAD5u;
}  // namespace

AdMediationSdk::AdMediationSdk(AdSettings settings)
    : settings_(settings), rng_(settings.seed ^ kSeedSalt), presenter_(std::make_unique<LogAdPresenter>()) {}

AdMediationSdk::~AdMediationSdk() = default;

// The module pointer is dereferenced unchecked, so EnsureSdkStandIns has to run first.
AdMediationSdk& AdMediationSdk::Get() {
    Engine& engine = Engine::Get();
    EnsureSdkStandIns(engine);
    return *engine.GetModule<AdMediationSdk>();
}

double AdMediationSdk::Now() const {
    return Engine::Get().unscaledTime();
}

// Stamps the callback with the current time and frame; a delay of 0 therefore means the next frame
// at the earliest. Callbacks may capture this because queue_ is a member and goes away with the
// module.
void AdMediationSdk::Post(double delay, std::function<void()> fn) {
    queue_.Post(Now(), Engine::Get().frameCount(), delay, std::move(fn));
}

double AdMediationSdk::Uniform() {
    // Dividing a 32-bit draw by 2^32 gives a value from 0 up to but not including 1, so a chance
    // of 0 never hits and a chance of 1 always does.
    return static_cast<double>(rng_()) / 4294967296.0;
}

// Fill is drawn only when the network error did not strike. With loadFail 0.2 and fill 0.5, 20% of
// loads end in a network error, 40% in no fill and 40% succeed.
std::optional<AdError> AdMediationSdk::RollLoad() {
    ++stats_.loads;
    std::optional<AdError> error;
    if (Uniform() < settings_.loadFail)
        error = AdError{AdError::NetworkError, "network error"};
    else if (Uniform() >= settings_.fill)
        error = AdError{AdError::NoFill, "no fill"};
    if (error) ++stats_.loadFailures;
    return error;
}

bool AdMediationSdk::RollShowFailure() {
    return Uniform() < settings_.showFail;
}

void AdMediationSdk::SetPresenter(std::unique_ptr<AdPresenter> presenter) {
    // Null falls back to the log presenter, so presenter_ is never null and is called unchecked
    // elsewhere.
    presenter_ = presenter ? std::move(presenter) : std::make_unique<LogAdPresenter>();
}

void AdMediationSdk::Init() {
    if (initialized_) return;
    initialized_ = true;
    FetchRewardedVideo();
}

// --- rewarded video ---

void AdMediationSdk::FetchRewardedVideo() {
    // At most one fetch runs at a time, and a loaded video is kept.
    if (rewarded_ != Slot::Empty) return;
    rewarded_ = Slot::Loading;
    Post(settings_.loadDelay, [this] {
        if (RollLoad()) {
            // The network keeps trying on its own, one attempt per load delay (and frame).
            rewarded_ = Slot::Empty;
            // The slot has to be Empty before this call, or the guard at the top would end the
            // retries. The retry is posted, so it does not nest.
            FetchRewardedVideo();
            return;
        }
        // Set before the event, so a handler can show the video right away.
        rewarded_ = Slot::Loaded;
        SetRewardedAvailable(true);
    });
}

void AdMediationSdk::SetRewardedAvailable(bool available) {
    // Raises changes only; failed fetches while nothing was available stay silent.
    if (available == rewardedAvailable_) return;
    rewardedAvailable_ = available;
    rewardedVideoEvents.onAvailabilityChanged.Raise(available);
}

// Reads the slot, so it turns false as soon as a show begins, before onAvailabilityChanged reports
// it on a later frame.
bool AdMediationSdk::IsRewardedVideoAvailable() const {
    return rewarded_ == Slot::Loaded;
}

void AdMediationSdk::ShowRewardedVideo(const std::string& placement) {
    ++stats_.shows;
    if (showing_) return FailShow(true, {AdError::AnotherAdShowing, "another advertisement is showing"});
    if (rewarded_ != Slot::Loaded) return FailShow(true, {AdError::NotLoaded, "no rewarded video loaded"});
    // A failed roll leaves the rewarded video loaded, so it can be tried again without a new
    // fetch.
    if (RollShowFailure())
        return FailShow(true, {AdError::ShowFailed, "the rewarded video could not be shown"});
    rewarded_ = Slot::Empty;
    BeginShow(true, placement);
    // The show has already begun here. OnInput delivers these events before it can end the show,
    // so opened precedes closed.
    Post(0, [this] {
        SetRewardedAvailable(false);
        rewardedVideoEvents.onOpened.Raise();
        rewardedVideoEvents.onStarted.Raise();
    });
}

// --- interstitial ---

void AdMediationSdk::LoadInterstitial() {
    if (interstitial_ == Slot::Loading) return;
    if (interstitial_ == Slot::Loaded) {
        Post(settings_.loadDelay, [this] {
            // Checked again on delivery, since the interstitial may have been shown during the
            // delay. This path rolls nothing and counts no load.
            if (interstitial_ == Slot::Loaded) interstitialEvents.onReady.Raise();
        });
        return;
    }
    interstitial_ = Slot::Loading;
    Post(settings_.loadDelay, [this] {
        if (auto error = RollLoad()) {
            // Emptied before the event, so a handler that calls LoadInterstitial starts a new load
            // instead of being ignored.
            interstitial_ = Slot::Empty;
            interstitialEvents.onLoadFailed.Raise(*error);
            return;
        }
        interstitial_ = Slot::Loaded;
        interstitialEvents.onReady.Raise();
    });
}

bool AdMediationSdk::IsInterstitialReady() const {
    return interstitial_ == Slot::Loaded;
}

void AdMediationSdk::ShowInterstitial() {
    ++stats_.shows;
    if (showing_) return FailShow(false, {AdError::AnotherAdShowing, "another advertisement is showing"});
    if (interstitial_ != Slot::Loaded) return FailShow(false, {AdError::NotLoaded, "no interstitial loaded"});
    // A loaded interstitial that fails to show is spent; the next one must be loaded.
    interstitial_ = Slot::Empty;
    if (RollShowFailure())
        return FailShow(false, {AdError::ShowFailed, "the interstitial could not be shown"});
    BeginShow(false, "");
    Post(0, [this] {
        interstitialEvents.onOpened.Raise();
        interstitialEvents.onShowSucceeded.Raise();
    });
}

// --- banner ---

void AdMediationSdk::LoadBanner(BannerSize size, BannerPosition position) {
    (void)size, (void)position;  // one standard strip; the overlay places it at the bottom
    if (bannerLoading_) return;
    bannerLoading_ = true;
    Post(settings_.loadDelay, [this] {
        // Cleared before either event, so a handler can request the next banner. A failed load
        // leaves a banner already on screen in place.
        bannerLoading_ = false;
        if (auto error = RollLoad()) {
            bannerEvents.onLoadFailed.Raise(*error);
            return;
        }
        bannerShown_ = true;
        presenter_->SetBanner(true);
        bannerEvents.onLoaded.Raise();
    });
}

// --- showing ---

void AdMediationSdk::FailShow(bool rewarded, AdError error) {
    ++stats_.showFailures;
    Post(0, [this, rewarded, error] {
        if (rewarded)
            rewardedVideoEvents.onShowFailed.Raise(error);
        else
            interstitialEvents.onShowFailed.Raise(error);
    });
}

void AdMediationSdk::BeginShow(bool rewarded, const std::string& placement) {
    Showing s;
    s.rewarded = rewarded;
    s.placement = placement;
    // A player who does not watch to the end closes the video halfway through.
    s.watched = !rewarded || settings_.watchToEnd;
    s.videoEndsAt = Now() + settings_.videoLength;
    // With videoLength 5 and watchToEnd off, a rewarded video closes after 2.5 s while videoEndsAt
    // stays 5 s away, so the countdown stops partway. Interstitials ignore watchToEnd.
    s.endsAt = s.watched ? s.videoEndsAt : Now() + settings_.videoLength / 2;
    s.startFrame = Engine::Get().frameCount();
    showing_ = s;
    presenter_->Open(
        {rewarded ? "rewarded video" : "interstitial", placement, static_cast<float>(settings_.videoLength)});
}

void AdMediationSdk::EndShow(bool closedEarly) {
    // Requires a running show. The state is copied and showing_ cleared before events are raised,
    // so a handler can start another advertisement at once.
    Showing s = *showing_;
    showing_.reset();
    presenter_->Close();
    if (!s.rewarded) {
        interstitialEvents.onClosed.Raise();
        return;
    }
    // The next video is fetched once this one is gone, so none is available while it shows.
    FetchRewardedVideo();
    // The two conditions differ: watched is false for the simulated halfway close, closedEarly is
    // true for a press on the close button.
    if (s.watched && !closedEarly) {
        rewardedVideoEvents.onEnded.Raise();
        rewardedVideoEvents.onRewarded.Raise(s.placement);
    }
    rewardedVideoEvents.onClosed.Raise();
}

void AdMediationSdk::OnInput() {
    const double now = Now();
    queue_.Deliver(now, Engine::Get().frameCount());
    // An advertisement stays up for at least the frame after the one it was shown in.
    if (!showing_ || showing_->startFrame >= Engine::Get().frameCount()) return;
    const bool over = now + kTimeEpsilon >= showing_->endsAt;
    const bool closePressed = presenter_->Frame(static_cast<float>(showing_->videoEndsAt - now));
    // When time runs out in the same frame as a press, the end wins, and a watched video is still
    // rewarded.
    if (over || closePressed) EndShow(!over);
}

}  // namespace hi
