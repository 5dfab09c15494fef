#include "app/StateReport.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "ads/SDKManager.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/AdMediationSdk.h"

namespace hi {
namespace {

// Writes a JSON object field by field; numbers that are not finite become null.
class JsonLine {
public:
    JsonLine& Str(const char* k, const std::string& v) {
        Key(k);
        out_ << '"';
        for (char c : v) {
            if (c == '"' || c == '\\') out_ << '\\' << c;
            else if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out_ << buf;
            } else out_ << c;
        }
        out_ << '"';
        return *this;
    }
    JsonLine& Num(const char* k, double v) {
        Key(k);
        Number(v);
        return *this;
    }
    JsonLine& Null(const char* k) {
        Key(k);
        out_ << "null";
        return *this;
    }
    JsonLine& Bool(const char* k, bool v) {
        Key(k);
        out_ << (v ? "true" : "false");
        return *this;
    }
    JsonLine& Vec(const char* k, double x, double y, double z) {
        Key(k);
        out_ << '[';
        Number(x);
        out_ << ',';
        Number(y);
        out_ << ',';
        Number(z);
        out_ << ']';
        return *this;
    }
    std::string Done() { return out_.str() + "}"; }

private:
    void Key(const char* k) {
        out_ << (first_ ? "{" : ",") << '"' << k << "\":";
        first_ = false;
    }
    void Number(double v) {
        if (!std::isfinite(v)) {
            out_ << "null";
            return;
        }
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6g", v);
        out_ << buf;
    }
    std::ostringstream out_;
    bool first_ = true;
};

// The start-up gate and the advertising state.
void AddAdsState(JsonLine& j, const Engine& engine) {
    SDKManager* sdk = SDKManager::Instance();
    const bool ready = sdk && sdk->GetVelmoraReady();
    j.Str("startup", ready                                   ? "done"
                     : engine.ActiveSceneName() == "Loading" ? "waiting for the publisher SDK"
                                                             : "publisher SDK not ready");
    j.Bool("sdk_ready", ready);
    if (sdk) {
        j.Bool("rewarded_ready", sdk->GetRewardedVideoReady());
        j.Num("interstitial_counter", sdk->GetInterstitialVideoAdCounter());
        j.Bool("idle", sdk->isUnTouchScreen);
    } else {
        j.Null("rewarded_ready").Null("interstitial_counter").Null("idle");
    }
    if (const auto* ads = engine.GetModule<AdMediationSdk>()) {
        j.Bool("ad_showing", ads->IsShowing());
        j.Bool("banner", ads->IsBannerShown());
        j.Num("ad_loads", ads->stats().loads);
        j.Num("ad_load_failures", ads->stats().loadFailures);
    }
}

}  // namespace

std::string BuildStateLine(const Engine& engine, double realSeconds) {
    JsonLine j;
    j.Str("scene", engine.ActiveSceneName())
        .Num("frames", static_cast<double>(engine.frameCount()))
        .Num("seconds", realSeconds)
        .Num("game_seconds", engine.gameTime())
        .Null("island")
        .Null("progress")
        .Null("stars")
        .Null("plants")
        .Null("cut")
        .Null("load")
        .Null("capacity")
        .Null("gold")
        .Null("gems")
        .Num("time_scale", engine.timeScale())
        .Null("car")
        .Num("objects", static_cast<double>(engine.ObjectCount()));
    AddAdsState(j, engine);
    return j.Done();
}

}  // namespace hi
