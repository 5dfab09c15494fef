#pragma once
// Stand-in for the publisher's SDK: initialisation and one ready notification, remote integer
// values, level notifications (appended as JSON lines to `analytics.jsonl` in the data
// directory) and the privacy page (a log line, or the window's PrivacyPageOverlay).
//
// Notifications are delivered from this module's input phase on the main thread. Becoming
// ready also starts the ad mediation SDK, as the publisher's SDK does on a phone.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Signal.h"
#include "platform/sdk/NotificationQueue.h"
#include "platform/sdk/PublisherSettings.h"

namespace hi {

// One level notification as written to the event log.
struct LevelEvent {
    std::string event;  // "level_started" or "level_completed"
    int level = 0;
    std::string name;
};

class PublisherSdk final : public EngineModule {
public:
    ModuleOrder order() const override { return ModuleOrder::PublisherSdk; }
    explicit PublisherSdk(PublisherSettings settings = {});

    // The SDK of the running engine; installed with default settings on first use if the app
    // did not install it (see SdkStandIns.h).
    static PublisherSdk& Get();

    // Raised once, `ready-delay` seconds of real time after the first Init.
    Signal<> onReady;

    // Starts the SDK; later calls do nothing.
    void Init();
    bool IsReady() const { return ready_; }

    // The remote integer under `key`, or `defaultValue` when there is none.
    int GetRemoteInt(const std::string& key, int defaultValue) const;
    void SetRemoteValues(std::map<std::string, int> values) { settings_.remote = std::move(values); }

    void LevelStarted(int level, const std::string& name);
    // `onComplete` (may be empty) is called on a later frame, once the event is recorded.
    void LevelCompleted(int level, std::function<void()> onComplete, const std::string& name);
    const std::vector<LevelEvent>& levelEvents() const { return levelEvents_; }

    void ShowPrivacyPage();
    // Replaces the privacy page's log line (by the window's overlay, PrivacyPageOverlay.h).
    void SetPrivacyPresenter(std::function<void()> show) { privacyPresenter_ = std::move(show); }

    void OnInput() override;

private:
    void Record(const char* event, int level, const std::string& name);
    void Post(double delay, std::function<void()> fn);

    PublisherSettings settings_;
    NotificationQueue queue_;
    bool initialized_ = false;
    bool ready_ = false;
    std::vector<LevelEvent> levelEvents_;
    bool logWriteFailed_ = false;
    std::function<void()> privacyPresenter_;
};

}  // namespace hi
