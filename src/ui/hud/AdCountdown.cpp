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
    // The schedule counts in physics steps of float time: a hair over a whole second is that
    // second, not the next one.
    constexpr float kSlack = 1e-3f;
    const int whole = static_cast<int>(std::ceil(seconds > kSlack ? seconds - kSlack : 0));
    char buf[32];
    std::snprintf(buf, sizeof buf, "Ad in %d:%02d", whole / 60, whole % 60);
    return buf;
}

void AdCountdown::Update() {
    SDKManager* sdk = SDKManager::Instance();
    std::string caption;
    if (sdk) {
        const InterstitialVideoAd& ad = sdk->GetInterstitialVideoAd();
        if (ad.IsCounting()) {
            const SDKManager::InterstitialForecast next = sdk->ForecastInterstitial();
            // Away from the screen the ad may come at any time up to the idle rule's: the
            // pill says so rather than a countdown that may be far too long.
            caption = next.known ? Caption(next.seconds) : std::string(kWhenIdle);
        } else if (ad.IsCounterComplete() && !ad.IsShowing())
            caption = "Ad next";
    }
    GameObject* pill = m_Pill.Get();
    if (pill && pill->activeSelf() != !caption.empty()) pill->SetActive(!caption.empty());
    if (caption == shown) return;
    shown = caption;
    if (Text* t = m_Text.Get(); t && !caption.empty()) t->SetText(caption);
}

}  // namespace hi
