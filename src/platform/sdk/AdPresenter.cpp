/*
 * Reports advertisements and banner changes as log lines; Open keeps a copy of the view so that
 * Close can name the format.
 */
#include "platform/sdk/AdPresenter.h"

#include <cstdio>

#include "platform/log/Log.h"

namespace hi {

void LogAdPresenter::Open(const AdView& ad) {
    current_ = ad;
    char secs[32];
    std::snprintf(secs, sizeof secs, "%g", ad.seconds);
    Log::Info("Ad network: " + ad.format + (ad.placement.empty() ? "" : " '" + ad.placement + "'") +
              " showing for " + secs + " s");
}

bool LogAdPresenter::Frame(float secondsLeft) {
    (void)secondsLeft;
    return false;
}

void LogAdPresenter::Close() {
    Log::Info("Ad network: " + current_.format + " closed");
}

void LogAdPresenter::SetBanner(bool visible) {
    // The ad network calls this after every successful banner load, so repeats are dropped to log
    // changes only.
    if (visible == bannerVisible_) return;
    bannerVisible_ = visible;
    Log::Info(visible ? "Ad network: banner shown at the bottom" : "Ad network: banner hidden");
}

}  // namespace hi
