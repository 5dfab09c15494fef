/*
 * Simulates the publisher SDK: a delayed start, remote values from the settings, and level events
 * kept in memory and optionally appended to a file. Init and LevelCompleted put their callbacks in
 * the queue through Post, and OnInput delivers them on a later frame.
 */
#include "platform/sdk/PublisherSdk.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/SdkStandIns.h"
#include "platform/system/RegularFile.h"

namespace hi {

PublisherSdk::PublisherSdk(PublisherSettings settings) : settings_(std::move(settings)) {}

PublisherSdk& PublisherSdk::Get() {
    Engine& engine = Engine::Get();
    // Must come before GetModule, whose result is dereferenced without a check.
    EnsureSdkStandIns(engine);
    return *engine.GetModule<PublisherSdk>();
}

void PublisherSdk::Post(double delay, std::function<void()> fn) {
    Engine& e = Engine::Get();
    queue_.Post(e.unscaledTime(), e.frameCount(), delay, std::move(fn));
}

void PublisherSdk::Init() {
    if (initialized_) return;
    initialized_ = true;
    if (!settings_.readyDelay) return;  // never ready: the game waits on its loading screen
    // The order matters to onReady handlers: by the time they run, ready_ is set and the ad
    // network's Init has been called.
    Post(*settings_.readyDelay, [this] {
        ready_ = true;
        AdMediationSdk::Get().Init();
        onReady.Raise();
    });
}

int PublisherSdk::GetRemoteInt(const std::string& key, int defaultValue) const {
    auto it = settings_.remote.find(key);
    return it == settings_.remote.end() ? defaultValue : it->second;
}

void PublisherSdk::LevelStarted(int level, const std::string& name) {
    Record("level_started", level, name);
}

void PublisherSdk::LevelCompleted(int level, std::function<void()> onComplete, const std::string& name) {
    Record("level_completed", level, name);
    // Even with delay 0 the callback waits for a later frame: posted in frame 10, it runs in frame
    // 11 at the earliest.
    if (onComplete) Post(0, std::move(onComplete));
}

void PublisherSdk::Record(const char* event, int level, const std::string& name) {
    // Kept in memory even when no data folder is set; only the file is skipped then.
    levelEvents_.push_back({event, level, name});
    if (settings_.dataDir.empty()) return;
    nlohmann::ordered_json line;
    line["event"] = event;
    line["level"] = level;
    line["name"] = name;
    line["seconds"] = Engine::Get().unscaledTime();
    // The event log lives in the data folder: a link there is not followed.
    const std::filesystem::path file = settings_.dataDir / "analytics.jsonl";
    OutFile out;
    std::string why;
    if (out.Open(file, OutFile::Mode::Append, Links::Refuse, why)) {
        // Writes one JSON object per line. The replace handler substitutes invalid UTF-8 in a
        // name, where the default handler would throw.
        out.Write(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
        if (!out.Close()) why = out.why();
    }
    // Only the first failure is logged, but later events still try to write.
    if (!why.empty() && !logWriteFailed_) {
        logWriteFailed_ = true;
        Log::Error("Publisher SDK: cannot write " + file.string() + " (" + why + ")");
    }
}

void PublisherSdk::ShowPrivacyPage() {
    if (privacyPresenter_)
        privacyPresenter_();
    else
        Log::Info("Publisher SDK: privacy page opened");
}

void PublisherSdk::OnInput() {
    Engine& e = Engine::Get();
    queue_.Deliver(e.unscaledTime(), e.frameCount());
}

}  // namespace hi
