#pragma once
// A running engine with both SDK stand-ins and an SDK manager, stepped as headless runs step:
// 1/60 s of real time a frame.

#include <cmath>
#include <functional>

#include "ads/SDKManager.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/sdk/SdkStandIns.h"

namespace hi::test {

// A quick ad network: everything fills, loads take 0.1 s, advertisements play 1 s.
inline AdSettings QuickAds() {
    AdSettings s;
    s.loadDelay = 0.1;
    s.videoLength = 1;
    return s;
}

inline PublisherSettings ReadyAfter(double seconds) {
    PublisherSettings s;
    s.readyDelay = seconds;
    return s;
}

class AdTestWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit AdTestWorld(const AdSettings& ads = QuickAds(),
                         const PublisherSettings& publisher = ReadyAfter(0)) {
        Log::SetConsole(false);
        Input::Reset();
        InstallSdkStandIns(engine, ads, publisher);
        manager = engine.CreateGameObject("SDKManager")->AddComponent<SDKManager>();
    }
    ~AdTestWorld() {
        Input::Reset();
        Log::SetConsole(true);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(kFrame);
            Input::EndFrame();
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
    // Steps until `done` holds, at most `maxSeconds` of real time; true when it held.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
        for (long i = std::lround(maxSeconds / kFrame); i > 0; --i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Up to the publisher SDK's ready notification and a loaded rewarded video.
    bool RunUntilVideoReady() {
        return RunUntil([this] { return manager->GetRewardedVideoReady(); }, 5);
    }

    AdMediationSdk& ads() { return *engine.GetModule<AdMediationSdk>(); }
    PublisherSdk& publisher() { return *engine.GetModule<PublisherSdk>(); }
    float timeScale() const { return engine.timeScale(); }

    Engine engine;
    SDKManager* manager = nullptr;
};

}  // namespace hi::test
