/*
 * Turns the interstitial unit's state into one caption per frame, and shows the pill exactly when
 * that caption is not empty. Without an SDK manager the caption stays empty.
 */
#include "ui/hud/AdCountdown.h"

#include <cmath>
#include <cstdio>

#include "ads/SDKManager.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Text.h"

namespace hi {
namespace {
const ComponentRegistration<AdCountdown> kRegistration("AdCountdown");
}  // namespace

void AdCountdown::Reflect(FieldVisitor& v) {
    v.Field("m_Pill", m_Pill);
    v.Field("m_Text", m_Text);
}

std::string AdCountdown::Caption(float seconds) {
    // 64.2 s rounds up to 65 and reads "Ad in 1:05"; a negative time counts as 0.
    const int whole = static_cast<int>(std::ceil(seconds > 0 ? seconds : 0));
    char buf[32];
    std::snprintf(buf, sizeof buf, "Ad in %d:%02d", whole / 60, whole % 60);
    return buf;
}

void AdCountdown::Update() {
    SDKManager* sdk = SDKManager::Instance();
    std::string caption;
    if (sdk) {
        const InterstitialVideoAd& ad = sdk->GetInterstitialVideoAd();
        if (ad.IsCounting())
            caption = Caption(ad.SecondsToNext());
        else if (ad.IsCounterComplete() && !ad.IsShowing())
            caption = "Ad next";
    }
    GameObject* pill = m_Pill.Get();
    if (pill && pill->activeSelf() != !caption.empty()) pill->SetActive(!caption.empty());
    if (caption == shown) return;
    // The empty caption is remembered too, so the label is written again when the pill comes back.
    shown = caption;
    if (Text* t = m_Text.Get(); t && !caption.empty()) t->SetText(caption);
}

}  // namespace hi
