/*
 * Drives the ad SDK's interstitial by hand: one click handler loads, the other shows, and neither
 * goes through the SDK manager. Both are found by name through the static click registrations. The
 * SDK's answers come back through subscriptions made on activation, while each frame copies the
 * manager's counter into the label and turns it.
 */
#include "ads/Interstitial.h"

#include "ads/SDKManager.h"
#include "config/ScenePaths.h"
#include "platform/log/Log.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/ui/ClickHandlers.h"

#include <cstdio>

namespace hi {

static const ComponentRegistration<Interstitial> kRegistration("Interstitial");
static const ClickHandlerRegistration<Interstitial> kTestBtn(handlers::OnTestBtnClick,
                                                             &Interstitial::OnTestBtnClick);
static const ClickHandlerRegistration<Interstitial> kShowBtn(handlers::OnShowBtnClick,
                                                             &Interstitial::OnShowBtnClick);

namespace {
// The shortest text that reads back as the same float: "0", "12.5", "89.98".
// Seconds as a player reads them: two decimals and the unit.
std::string SecondsText(float f) {
    char buf[32];
    // snprintf cuts the text at the buffer's size rather than writing past it; 12.5 gives "12.50
    // s".
    std::snprintf(buf, sizeof buf, "%.2f s", f);
    return buf;
}
}  // namespace

void Interstitial::Reflect(FieldVisitor& v) {
    v.Field("text", text);
}

void Interstitial::OnEnable() {
    // The list doubles as the "already subscribed" mark, so the first pass must leave at least one
    // connection in it.
    if (!adEvents.empty()) return;
    auto& events = AdMediationSdk::Get().interstitialEvents;
    adEvents.push_back(events.onReady.Add([] { Log::Info("InterstitialAdReadyEvent"); }));
    adEvents.push_back(events.onLoadFailed.Add(
        [](const AdError& e) { Log::Info("InterstitialAdLoadFailedEvent" + e.description); }));
    adEvents.push_back(events.onShowSucceeded.Add([] {}));
    adEvents.push_back(events.onShowFailed.Add(
        [](const AdError& e) { Log::Info("InterstitialAdShowFailedEvent" + e.description); }));
    adEvents.push_back(events.onClicked.Add([] {}));
    adEvents.push_back(events.onOpened.Add([] {}));
    adEvents.push_back(events.onClosed.Add([] {}));
}

void Interstitial::Update() {
    if (!text) return;
    // Without a manager the label keeps its last text but still turns.
    if (SDKManager* sdk = SDKManager::Instance())
        text->SetText(SecondsText(sdk->GetInterstitialVideoAdCounter()));
    text->transform()->Rotate({0, 0, -0.1f});
}

void Interstitial::OnTestBtnClick() {
    AdMediationSdk::Get().LoadInterstitial();
}

void Interstitial::OnShowBtnClick() {
    AdMediationSdk::Get().ShowInterstitial();
}

}  // namespace hi
