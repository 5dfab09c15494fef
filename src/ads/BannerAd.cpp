#include "ads/BannerAd.h"

#include "platform/sdk/AdMediationSdk.h"

namespace hi {

void BannerAd::ShowBanner() {
    AdMediationSdk::Get().LoadBanner(BannerSize::Standard, BannerPosition::Bottom);
}

void BannerAd::RegisterAdEvent() {
    auto& events = AdMediationSdk::Get().bannerEvents;
    adEvents.push_back(events.onLoaded.Add([] {}));
    // The failure arrives on a later frame, so retrying at once cannot recurse.
    adEvents.push_back(events.onLoadFailed.Add([this](const AdError&) { ShowBanner(); }));
    adEvents.push_back(events.onClicked.Add([] {}));
    adEvents.push_back(events.onScreenPresented.Add([] {}));
    adEvents.push_back(events.onScreenDismissed.Add([] {}));
    adEvents.push_back(events.onLeftApplication.Add([] {}));
}

}  // namespace hi
