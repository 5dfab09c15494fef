#include "app/GameApp.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/StateReport.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/FramePacer.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/OverlayAdPresenter.h"
#include "platform/sdk/PrivacyPageOverlay.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/sdk/SaveNotice.h"
#include "platform/sdk/SdkStandIns.h"
#include "platform/system/StopSignals.h"
#include "platform/ui/UIModule.h"
#include "world/input/Joystick.h"

namespace hi {
namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr const char* kFirstScene = "Loading";
// Scenario clicks use their own pointer, so they never end a drag held by another step.
constexpr int kClickPointer = 9;
constexpr int kScenarioPointer = 0;  // the mouse's pointer: a scenario plays as the mouse does
// The remote values the game reads (ABTestManager); others given with --remote are warned of.
constexpr const char* kRemoteKeys[] = {"GemAndTrolley", "FarmSwitch"};

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "harvester";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "harvester";
    return std::filesystem::current_path() / "harvester-data";
}

// The shipped assets: next to the program, above it (build trees), or the source tree's.
std::filesystem::path FindAssets() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    for (auto dir = exe; !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::is_regular_file(dir / "assets" / "scenes" / "Loading.json", ec))
            return dir / "assets";
        if (dir == dir.parent_path()) break;
    }
#ifdef HI_SOURCE_ASSETS_DIR
    return HI_SOURCE_ASSETS_DIR;
#else
    return "assets";
#endif
}

// Creates the data folder and checks that a file can be written in it.
bool PrepareDataDir(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return error = "--data-dir " + dir.string() + ": cannot be created (" + ec.message() + ")", false;
    auto probe = dir / ".write-test";
    {
        std::ofstream f(probe);
        if (!(f << "ok")) return error = "data directory " + dir.string() + ": cannot be written", false;
    }
    std::filesystem::remove(probe, ec);
    return true;
}

}  // namespace

GameApp::GameApp(Options options) : options_(std::move(options)) {}
GameApp::~GameApp() {
    saveNotice_.reset();
    engine_.reset();
    // The last write-ahead log pages go into the database file before the program ends.
    PrefsStore::Close();
    Log::Flush();
}

bool GameApp::Setup(std::string& error) {
    std::filesystem::path data =
        options_.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options_.dataDir);
    if (!PrepareDataDir(data, error)) return false;
    if (!lock_.Acquire(data, error)) return false;
    Log::OpenFile(data);
    if (!PrefsStore::Open(data, &error)) return false;

    Resources::SetBaseDir(FindAssets());
    if (!options_.assets.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(options_.assets, ec))
            return error = "--assets " + options_.assets + ": not a folder", false;
        Resources::SetOverlayDir(options_.assets);
    }
    if (!options_.script.empty()) {
        if (!scenario_.Load(options_.script, error)) return false;
        hasScenario_ = true;
    }

    // The SDK stand-ins: the ad network's behaviour, the publisher SDK's readiness and its
    // remote values (the command line's win over remote.json's).
    AdSettings ads;
    ads.seed = options_.seed;
    if (!AdSettings::Parse(options_.ads, ads, error)) return false;
    PublisherSettings publisher;
    publisher.dataDir = data;
    if (!PublisherSettings::ParseSdk(options_.sdk, publisher, error)) return false;
    if (!PublisherSettings::LoadRemoteFile(data / "remote.json", publisher.remote, error)) return false;
    if (!PublisherSettings::ParseRemote(options_.remote, publisher.remote, error)) return false;
    for (const auto& [key, value] : options_.remote) {
        bool known = false;
        for (const char* k : kRemoteKeys) known = known || key == k;
        if (!known)
            Log::Warn("--remote " + key + "=" + value +
                      ": unknown key, the game reads only GemAndTrolley and "
                      "FarmSwitch; kept for the SDK stand-in");
    }

    EngineSettings settings;
    settings.seed = options_.seed;
    engine_ = std::make_unique<Engine>(settings);
    // First among the modules, so the draw list is filled before a renderer draws it.
    UIModule::Install(*engine_);

    scenario_.SetHandler("state", [this](const ScenarioStep&) { PrintState(); });
    scenario_.SetHandler("key", [this](const ScenarioStep& s) {
        Input::InjectKey(s.key, true);
        pendingKeyUp_ = s.key;
    });
    // A click presses this frame and releases the next, at the element's centre, through
    // the same routing as the mouse.
    scenario_.SetHandler("click", [this](const ScenarioStep& s) {
        std::optional<Rect> r = engine_->GetModule<UIModule>()->ScreenRectOf(s.path);
        if (!r) {
            Log::Error("scenario line " + std::to_string(s.line) + ": click: no active UI element at \"" +
                       s.path + "\"");
            return;
        }
        Input::InjectPointer(kClickPointer, r->center(), true);
        pendingClickUp_ = r->center();
    });
    // A drag puts a finger on the joystick's base, pushed by the step's direction (in base
    // radii), through the same pointer routing as the mouse; release lifts it.
    scenario_.SetHandler("drag", [this](const ScenarioStep& s) {
        Joystick* stick = engine_->FindObjectOfType<Joystick>();
        if (!stick) {
            Log::Error("scenario line " + std::to_string(s.line) + ": no joystick to drag");
            return;
        }
        dragPoint_ = stick->ScreenPointFor(Vec2(static_cast<float>(s.x), static_cast<float>(s.y)));
        Input::InjectPointer(kScenarioPointer, dragPoint_, true);
        dragHeld_ = true;
    });
    scenario_.SetHandler("release", [this](const ScenarioStep&) {
        if (!dragHeld_) return;
        Input::InjectPointer(kScenarioPointer, dragPoint_, false);
        dragHeld_ = false;
    });
    if (options_.bot) bot_ = std::make_unique<HarvestBot>();

    InstallSdkStandIns(*engine_, ads, publisher);
    // Advertisements are drawn headless too, so a scenario can press their close button. The
    // privacy page stays a log line there: it never closes by itself, and scenarios that open
    // it go on pressing the game below.
    engine_->GetModule<AdMediationSdk>()->SetPresenter(std::make_unique<OverlayAdPresenter>());
    if (!options_.headless)
        engine_->GetModule<PublisherSdk>()->SetPrivacyPresenter(
            [page = std::make_shared<PrivacyPageOverlay>()] { page->Open(); });
    engine_->LoadScene(options_.scene.empty() ? kFirstScene : options_.scene);
    if (!engine_->fatalError().empty()) return error = engine_->fatalError(), false;
    return true;
}

int GameApp::Run() {
    // Ctrl-C and SIGTERM end the run at the next frame, the same way as reaching its limit.
    StopSignals::Install();
    std::string error;
    if (!Setup(error)) {
        std::fprintf(stderr, "harvester: %s\n", error.c_str());
        return 2;
    }
    return options_.headless ? RunHeadless() : RunWindowed();
}

bool GameApp::LimitReached() const {
    if (options_.frames) return frames_ >= *options_.frames;
    if (options_.seconds) return realSeconds_ + 1e-9 >= *options_.seconds;
    return false;
}

bool GameApp::Step(double dt) {
    if (!pendingKeyUp_.empty()) {
        Input::InjectKey(pendingKeyUp_, false);
        pendingKeyUp_.clear();
    }
    if (pendingClickUp_) {
        Input::InjectPointer(kClickPointer, *pendingClickUp_, false);
        pendingClickUp_.reset();
    }
    if (hasScenario_) scenario_.RunDue(realSeconds_);
    if (bot_) bot_->Tick(realSeconds_);
    engine_->Frame(dt);
    RecordFrameTimes(*engine_);
    Input::EndFrame();
    realSeconds_ += dt;
    ++frames_;
    WatchSaves();
    return engine_->fatalError().empty();
}

void GameApp::WatchSaves() {
    PrefsStore* prefs = PrefsStore::Shared();
    if (!prefs || prefs->FailedSets() == noticedFailures_) return;
    noticedFailures_ = prefs->FailedSets();
    if (!saveNotice_) saveNotice_ = std::make_unique<SaveNotice>();
    saveNotice_->Show(prefs->LastFailure());
}

int GameApp::Finish(int code) {
    if (StopSignals::Requested())
        Log::Info("stopped by signal " + std::to_string(StopSignals::Signal()) + " after " +
                  std::to_string(frames_) + " frames; progress saved");
    if (options_.stateJson) PrintState();
    // What is saved goes into the database file before the process ends.
    PrefsStore* prefs = PrefsStore::Shared();
    if (prefs) prefs->Checkpoint();
    if (prefs && prefs->FailedSets() > 0) {
        std::fprintf(stderr, "harvester: progress could not be saved: %d saves failed (last: %s)\n",
                     prefs->FailedSets(), prefs->LastFailure().c_str());
        return code == 0 ? 1 : code;
    }
    return code;
}

int GameApp::RunHeadless() {
    // Without a limit, a scenario runs to its last step (and one second beyond); otherwise
    // ten seconds of play.
    if (!options_.frames && !options_.seconds)
        options_.seconds = hasScenario_ ? scenario_.LastTime() + 1.0 : 10.0;
    // Last among the modules, as in the window.
    engine_->AddModule(Renderer::CreateNull());
    while (!LimitReached() && !StopSignals::Requested()) {
        if (!Step(kHeadlessFrame)) {
            std::fprintf(stderr, "harvester: %s\n", engine_->fatalError().c_str());
            return 2;
        }
    }
    return Finish(0);
}

int GameApp::RunWindowed() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        std::fprintf(stderr,
                     "harvester: no display to open a window on; run with --headless to play without one\n");
        return 1;
    }
    std::string error;
    window_ = Window::Open(WindowSettings{}, error);
    if (!window_) {
        std::fprintf(stderr, "harvester: %s\n", error.c_str());
        return 1;
    }
    auto renderer = window_->CreateRenderer(error);
    if (!renderer) {
        std::fprintf(stderr, "harvester: %s\n", error.c_str());
        return 1;
    }
    // Last among the modules: it draws what the others (the UI's list) put in the frame.
    engine_->AddModule(std::move(renderer));

    FramePacer pacer;
    bool paused = false;
    for (;;) {
        // Unfocused, the game stands still: no frame runs, so no game or real time passes
        // for it, and the wait for events keeps the processor idle.
        WindowEvents ev = window_->PollEvents(paused ? 100 : 0);
        if (ev.quit || StopSignals::Requested()) break;
        if (ev.focusLost) {
            paused = true;
            // The player may not come back: what is saved goes into the database file now.
            if (PrefsStore* prefs = PrefsStore::Shared()) prefs->Checkpoint();
        }
        if (ev.focusGained && paused) {
            paused = false;
            pacer.Reset();
        }
        if (paused) continue;
        if (!Step(pacer.Tick())) {
            std::fprintf(stderr, "harvester: %s\n", engine_->fatalError().c_str());
            return 2;
        }
        if (!options_.screenshot.empty() && realSeconds_ + 1e-9 >= options_.screenshotAt.value_or(0))
            return TakeScreenshot() ? 0 : 1;
        window_->SwapBuffers();
        if (LimitReached()) break;
        pacer.Wait(engine_->targetFrameRate());
    }
    return Finish(0);
}

bool GameApp::TakeScreenshot() {
    auto* renderer = engine_->GetModule<Renderer>();
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    std::string error = "nothing was drawn";
    if (!renderer || !renderer->ReadPixels(rgba, w, h) || !WritePng(options_.screenshot, w, h, rgba, error)) {
        std::fprintf(stderr, "harvester: --screenshot %s: %s\n", options_.screenshot.c_str(), error.c_str());
        return false;
    }
    Log::Info("screenshot " + options_.screenshot + " at " + std::to_string(realSeconds_) + " s");
    return true;
}

void GameApp::PrintState() {
    std::cout << BuildStateLine(*engine_, realSeconds_) << std::endl;
}

}  // namespace hi
