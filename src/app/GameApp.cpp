#include "app/GameApp.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <random>
#include <string_view>

#include "app/LayoutCheck.h"
#include "app/StateReport.h"
#include "config/ScenePaths.h"
#include "feedback/GameAudio.h"
#include "platform/audio/AudioMixer.h"
#include "platform/input/Input.h"
#include "platform/log/Calendar.h"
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
#include "platform/system/RegularFile.h"
#include "platform/system/StopSignals.h"
#include "platform/ui/UIModule.h"
#include "save/ComfortSettings.h"
#include "ui/widgets/AdapterUI.h"
#include "world/field/TestCell.h"
#include "world/input/Joystick.h"

namespace hi {
namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr const char* kFirstScene = "Loading";
constexpr const char* kMainScene = "MainScene";
// Scenario clicks use their own pointer, so they never end a drag held by another step.
constexpr int kClickPointer = 9;
constexpr int kScenarioPointer = 0;  // the mouse's pointer: a scenario plays as the mouse does
// The remote values the game reads (ABTestManager); others given with --remote are warned of.
constexpr const char* kRemoteKeys[] = {"GemAndTrolley", "FarmSwitch"};
// A balance run with nothing cut, no star and no new island for this long has stalled.
constexpr double kStallSeconds = 600;
// The battery saver's render scale at most.
constexpr float kBatterySaverScale = 0.75f;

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

// Creates the data folder and checks that a file can be written in it. The probe is made new
// (a link of that name left in the folder is removed, never written through).
bool PrepareDataDir(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return error = "--data-dir " + dir.string() + ": cannot be created (" + ec.message() + ")", false;
    const auto probe = dir / ".write-test";
    OutFile f;
    std::string why;
    for (int attempt = 0; attempt < 2 && !f.is_open(); ++attempt)
        if (!f.Open(probe, OutFile::Mode::New, Links::Refuse, why) && why == "already exists")
            std::filesystem::remove(probe, ec);
    if (f.is_open()) f.Write("ok");
    if (!f.is_open() || !f.Close())
        return error = "data directory " + dir.string() + ": cannot be written (" +
                       (why.empty() ? f.why() : why) + ")",
               false;
    std::filesystem::remove(probe, ec);
    return true;
}

// The store's own files in the data folder (the store, its backup, journal and the copies it
// makes while it backs up or restores, all named after it): each is a regular file where it
// exists, so that no link or device stands in for the player's save or is written through.
bool CheckStoreFiles(const std::filesystem::path& dir, std::string& error) {
    namespace fs = std::filesystem;
    const std::string_view store = PrefsStore::kFileName;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.path().filename().string().rfind(store, 0) != 0) continue;
        const fs::file_type type = entry.symlink_status(ec).type();
        if (ec || type == fs::file_type::regular) continue;
        const char* what = type == fs::file_type::symlink     ? "a symbolic link"
                           : type == fs::file_type::directory ? "a folder"
                                                              : "not a regular file";
        return error = entry.path().string() + " is " + what +
                       "; the game keeps its save there as a plain file and follows no link in its data "
                       "folder (move it away and start again)",
               false;
    }
    return true;
}

// Whether writing `file` would overwrite the store, one of its backups or its journal in the
// data folder `dir` (by its name there, or as the same file under another name).
bool IsStoreFile(const std::filesystem::path& file, const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(dir, ec);
    const fs::path target = fs::weakly_canonical(fs::absolute(file, ec), ec);
    const std::string_view store = PrefsStore::kFileName;
    auto isStoreName = [&](const fs::path& p) { return p.filename().string().rfind(store, 0) == 0; };
    if (target.parent_path() == folder && isStoreName(target)) return true;
    if (!fs::exists(file, ec)) return false;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (isStoreName(entry.path()) && fs::equivalent(entry.path(), file, ec)) return true;
    return false;
}

// Seconds on the steady clock, the one the frame times are measured on.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// HI_SLOW_PRESENT=MS[:SECONDS]: every present made MS milliseconds slower (for the first
// SECONDS only), a weak device's renderer for the tests of the frame accounting and quality.
bool ReadSlowPresent(WindowSettings& settings, std::string& error) {
    const char* text = std::getenv("HI_SLOW_PRESENT");
    if (!text || !*text) return true;
    const std::string value(text);
    const auto number = [](const std::string& s, double& out) {
        if (s.empty() || s.find_first_not_of("0123456789.") != std::string::npos) return false;
        char* end = nullptr;
        out = std::strtod(s.c_str(), &end);
        return end && *end == '\0';
    };
    const auto colon = value.find(':');
    double ms = 0, seconds = 0;
    if (!number(value.substr(0, colon), ms) ||
        (colon != std::string::npos && !number(value.substr(colon + 1), seconds)))
        return error = "HI_SLOW_PRESENT=" + value +
                       ": expected milliseconds added to every present, optionally :seconds they last "
                       "(for example 30 or 30:4)",
               false;
    settings.slowPresent = ms / 1000.0;
    settings.slowPresentFor = seconds;
    return true;
}

// Today's local date as YYYY-MM-DD, the form --today takes.
std::string TodayIso() {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &t);
    return buf;
}

}  // namespace

GameApp::GameApp(Options options) : options_(std::move(options)) {}
GameApp::~GameApp() {
    Input::SetFeedListener({});
    saveNotice_.reset();
    engine_.reset();
    // The last write-ahead log pages go into the database file before the program ends.
    PrefsStore::Close();
    Log::Flush();
    if (!replayDataDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(replayDataDir_, ec);
    }
}

bool GameApp::PrepareReplay(std::string& error) {
    // A replay's seed, start options, inputs and length are the recorded run's.
    const std::pair<bool, const char*> taken[] = {
        {!options_.record.empty(), "--record"},
        {!options_.script.empty(), "--script"},
        {options_.bot, "--bot"},
        {options_.seed != 0, "--seed"},
        {options_.seconds || options_.frames, "--seconds/--frames"},
        {!options_.remote.empty() || !options_.ads.empty() || !options_.sdk.empty(), "--remote/--ads/--sdk"},
        {!options_.today.empty(), "--today"},
        {!options_.assets.empty(), "--assets"},
        {!options_.scene.empty(), "--scene"},
    };
    for (const auto& [given, flag] : taken)
        if (given)
            return error = std::string("--replay: ") + flag +
                           " cannot go with it (the replay file holds the recorded run's inputs and options)",
                   false;
    replay_ = std::make_unique<ReplayPlayer>();
    if (!replay_->Load(options_.replay, error)) return false;
    const ReplayStart& start = replay_->start();
    const std::string header = options_.replay + ":1: ";
    if (!Calendar::SetToday(start.today))
        return error = header + "expected \"today\": a date YYYY-MM-DD", false;
    if (!start.assets.empty() && !std::filesystem::is_directory(start.assets))
        return error = header + "recorded with --assets " + start.assets + ", which is not a folder here",
               false;
    options_.seed = start.seed;
    options_.scene = start.scene;
    options_.assets = start.assets;
    options_.ads = start.ads;
    options_.sdk = start.sdk;
    options_.frames = replay_->FrameCount();
    if (start.version != HI_GAME_VERSION)
        std::fprintf(stderr,
                     "harvester: warning: %s was recorded by version %s of the game, this is %s; it may end "
                     "elsewhere\n",
                     options_.replay.c_str(), start.version.c_str(), HI_GAME_VERSION);
    // The player's own save stays untouched unless they name a data folder.
    if (options_.dataDir.empty()) {
        if (!MakeTempDataDir("--replay", error)) return false;
    }
    return true;
}

bool GameApp::MakeTempDataDir(const char* flag, std::string& error) {
    std::error_code ec;
    const std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    std::random_device random;
    // create_directory makes a folder no one else has made: try names until one is new.
    for (int attempt = 0; attempt < 100 && replayDataDir_.empty() && !ec; ++attempt) {
        std::filesystem::path dir = tmp / ("harvester-replay-" + std::to_string(random()));
        if (std::filesystem::create_directory(dir, ec)) replayDataDir_ = dir;
    }
    if (replayDataDir_.empty())
        return error = std::string(flag) + ": cannot make a temporary data folder", false;
    options_.dataDir = replayDataDir_.string();
    return true;
}

bool GameApp::StartRecording(const std::map<std::string, int>& remote, bool freshSave, std::string& error) {
    ReplayStart start;
    start.version = HI_GAME_VERSION;
    start.seed = options_.seed;
    start.headless = options_.headless;
    start.freshSave = freshSave;
    start.today = options_.today.empty() ? TodayIso() : options_.today;
    start.scene = options_.scene;
    std::error_code ec;
    if (!options_.assets.empty()) start.assets = std::filesystem::absolute(options_.assets, ec).string();
    start.remote = remote;
    start.ads = options_.ads;
    start.sdk = options_.sdk;
    recorder_ = std::make_unique<ReplayRecorder>();
    if (!recorder_->Open(options_.record, start, error)) return false;
    // Every input the game gets from here on, from the window, a scenario or the bot.
    recorder_->Feed(0, InputFeed{InputFeed::Kind::ScreenSize, 0, Input::ScreenSize(), {}});
    Input::SetFeedListener([this](const InputFeed& feed) { recorder_->Feed(frames_, feed); });
    return true;
}

bool GameApp::Setup(std::string& error) {
    std::filesystem::path data =
        options_.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options_.dataDir);
    if (!PrepareDataDir(data, error)) return false;
    if (!lock_.Acquire(data, error)) return false;
    if (!CheckStoreFiles(data, error)) return false;
    for (const auto& [flag, file] :
         {std::pair{"--report", options_.report}, std::pair{"--record", options_.record}})
        if (!file.empty() && IsStoreFile(file, data))
            return error = std::string(flag) + " " + file + ": that is the game's save (" +
                           PrefsStore::kFileName + ", its backup or its journal); name another file",
                   false;
    const bool freshSave = !std::filesystem::exists(data / PrefsStore::kFileName);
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
    // remote values: the shipped defaults (remote_defaults.json, the overlay's first), then
    // remote.json's, then the command line's, each winning over the one before.
    AdSettings ads;
    ads.seed = options_.seed;
    if (!AdSettings::Parse(options_.ads, ads, error)) return false;
    PublisherSettings publisher;
    publisher.dataDir = data;
    if (!PublisherSettings::ParseSdk(options_.sdk, publisher, error)) return false;
    if (replay_) {
        // The recorded run's remote values, whatever remote.json the replay's folder has.
        publisher.remote = replay_->start().remote;
    } else {
        // The shipped defaults (or an --assets overlay's), then remote.json, then --remote.
        std::filesystem::path defaults = Resources::BaseDir() / "remote_defaults.json";
        if (!options_.assets.empty()) {
            std::error_code ec;
            std::filesystem::path over = std::filesystem::path(options_.assets) / "remote_defaults.json";
            if (std::filesystem::is_regular_file(over, ec)) defaults = over;
        }
        if (!PublisherSettings::LoadRemoteFile(defaults, publisher.remote, error)) return false;
        if (!PublisherSettings::LoadRemoteFile(data / "remote.json", publisher.remote, error, Links::Refuse))
            return false;
        if (!PublisherSettings::ParseRemote(options_.remote, publisher.remote, error)) return false;
        for (const auto& [key, value] : options_.remote) {
            bool known = false;
            for (const char* k : kRemoteKeys) known = known || key == k;
            if (!known)
                Log::Warn("--remote " + key + "=" + value +
                          ": unknown key, the game reads only GemAndTrolley and "
                          "FarmSwitch; kept for the SDK stand-in");
        }
    }
    if (replay_ && replay_->start().freshSave != freshSave)
        std::fprintf(
            stderr,
            "harvester: warning: %s was recorded on %s save and replays on %s one; it may end elsewhere\n",
            options_.replay.c_str(), replay_->start().freshSave ? "a fresh" : "an existing",
            freshSave ? "a fresh" : "an existing");
    if (!options_.record.empty() && !StartRecording(publisher.remote, freshSave, error)) return false;

    AdapterManager::Instance().SetInset(options_.safeAreaInset);
    EngineSettings settings;
    settings.seed = options_.seed;
    engine_ = std::make_unique<Engine>(settings);
    // First among the modules, so the draw list is filled before a renderer draws it.
    UIModule::Install(*engine_);

    scenario_.SetHandler("state", [this](const ScenarioStep&) { PrintState(); });
    scenario_.SetHandler("key", [this](const ScenarioStep& s) {
        Input::InjectKey(s.key, true);
        // Released on the frame after `hold` seconds (a tap: the next frame).
        heldKeys_.push_back({s.key, s.at + s.hold});
    });
    scenario_.SetHandler("stick", [](const ScenarioStep& s) {
        Input::InjectStick(Vec2(static_cast<float>(s.x), static_cast<float>(s.y)));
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
    scenario_.SetHandler("touch", [this](const ScenarioStep& s) {
        const Vec2 screen = Input::ScreenSize();
        dragPoint_ = Vec2(static_cast<float>(s.x) * screen.x, static_cast<float>(s.y) * screen.y);
        Input::InjectPointer(kScenarioPointer, dragPoint_, true);
        dragHeld_ = true;
    });
    scenario_.SetHandler("wheel", [](const ScenarioStep& s) {
        const Vec2 screen = Input::ScreenSize();
        Input::InjectWheel(Vec2(static_cast<float>(s.x) * screen.x, static_cast<float>(s.y) * screen.y),
                           static_cast<float>(s.notches));
    });
    scenario_.SetHandler("release", [this](const ScenarioStep&) {
        if (!dragHeld_) return;
        Input::InjectPointer(kScenarioPointer, dragPoint_, false);
        dragHeld_ = false;
    });
    if (options_.bot) bot_ = std::make_unique<HarvestBot>(options_.botVideos);
    if (options_.fieldShare > 0) TestCell::SetPlacingShare(static_cast<std::size_t>(options_.fieldShare));
    if (options_.untilIsland > 0 || !options_.report.empty() || options_.stallSeconds) {
        report_ = std::make_unique<BalanceReport>(options_.untilIsland,
                                                  options_.stallSeconds.value_or(kStallSeconds));
        if (!report_->Open(options_.report, error)) return false;
    }

    InstallSdkStandIns(*engine_, ads, publisher);
    // Headless runs count their sounds without a device; a window plays them.
    AudioSettings audio;
    audio.driver = options_.headless ? "none" : "default";
    AudioMixer::Install(*engine_, audio);
    GameAudio::Instance().StartMusic();
    // Advertisements are drawn headless too, so a scenario can press their close button. The
    // privacy page stays a log line there: it never closes by itself, and scenarios that open
    // it go on pressing the game below.
    engine_->GetModule<AdMediationSdk>()->SetPresenter(std::make_unique<OverlayAdPresenter>());
    // A replay shows the privacy page as the recorded run did, so the same presses meet it.
    const bool windowRun = replay_ ? !replay_->start().headless : !options_.headless;
    if (windowRun)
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
    if (!options_.layoutCheck.empty()) {
        // Headless on a fresh save of its own: the player's save is never touched.
        options_.headless = true;
        if (options_.dataDir.empty() && !MakeTempDataDir("--layout-check", error)) {
            std::fprintf(stderr, "harvester: %s\n", error.c_str());
            return 2;
        }
        options_.sdk.push_back({"ready-delay", "0"});
    }
    if ((!options_.replay.empty() && !PrepareReplay(error)) || !Setup(error)) {
        std::fprintf(stderr, "harvester: %s\n", error.c_str());
        return 2;
    }
    if (!options_.layoutCheck.empty()) return RunLayoutCheck();
#ifdef __EMSCRIPTEN__
    if (!options_.headless) return RunBrowser();
#endif
    return options_.headless ? RunHeadless() : RunWindowed();
}

bool GameApp::LimitReached() const {
    if (report_ && (report_->Reached() || report_->Stalled())) return true;
    if (options_.frames) return frames_ >= *options_.frames;
    if (options_.seconds) return realSeconds_ + 1e-9 >= *options_.seconds;
    return false;
}

bool GameApp::Step(double dt) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    if (replay_) {
        // The recorded frame: its time and its inputs, the window's focus included.
        dt = replay_->FrameTime(frames_);
        replay_->Feed(frames_, [](bool focused) { GameAudio::Instance().SetWindowFocused(focused); });
    }
    if (recorder_) recorder_->FrameTime(frames_, dt);
    std::erase_if(heldKeys_, [this](const HeldKey& k) {
        if (k.releaseAt > realSeconds_ + 1e-9) return false;
        Input::InjectKey(k.key, false);
        return true;
    });
    if (pendingClickUp_) {
        Input::InjectPointer(kClickPointer, *pendingClickUp_, false);
        pendingClickUp_.reset();
    }
    const Clock::time_point driving = Clock::now();
    if (hasScenario_) scenario_.RunDue(realSeconds_);
    if (bot_) bot_->Tick(realSeconds_);
    const Clock::time_point framed = Clock::now();
    engine_->Frame(dt);
    Input::EndFrame();
    RecordFrameTimes(*engine_, std::chrono::duration<double>(framed - driving).count(),
                     std::chrono::duration<double>(Clock::now() - start).count());
    realSeconds_ += dt;
    ++frames_;
    if (report_) report_->Tick(realSeconds_, bot_ ? bot_->OffersDeclined() : 0);
    if (recorder_) recorder_->EndFrame();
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
    const std::string state = BuildStateLine(*engine_, realSeconds_, bot_.get());
    if (options_.stateJson) std::cout << state << std::endl;
    // What is saved goes into the database file before the process ends.
    PrefsStore* prefs = PrefsStore::Shared();
    if (prefs) prefs->Checkpoint();
    if (prefs && prefs->FailedSets() > 0) {
        std::fprintf(stderr, "harvester: progress could not be saved: %d saves failed (last: %s)\n",
                     prefs->FailedSets(), prefs->LastFailure().c_str());
        if (code == 0) code = 1;
    }
    const int reportCode = report_ ? FinishReport() : 0;
    const int replayCode = FinishRecordingOrReplay(state);
    if (code == 0) code = reportCode;
    return code != 0 ? code : replayCode;
}

int GameApp::RunHeadless() {
    // Without a limit, a scenario runs to its last step (and one second beyond); otherwise
    // ten seconds of play. A balance run goes on until its island or a stall.
    if (!options_.frames && !options_.seconds && !report_)
        options_.seconds = hasScenario_ ? scenario_.LastTime() + 1.0 : 10.0;
    // Last among the modules, as in the window.
    engine_->AddModule(Renderer::CreateNull());
    while (!LimitReached() && !StopSignals::Requested()) {
        const double start = SteadySeconds();
        if (!Step(kHeadlessFrame)) {
            std::fprintf(stderr, "harvester: %s\n", engine_->fatalError().c_str());
            return 2;
        }
        RecordPresentedFrame(start, SteadySeconds());
    }
    return Finish(0);
}

bool GameApp::LoadMainSceneForLayout(float inset) {
    // The notch moves the HUD once, as the scene's objects wake: a scene of its own for each.
    AdapterManager::Instance().SetInset(inset);
    engine_->SetTimeScale(1);
    if (engine_->Find(paths::hud::Root)) engine_->LoadScene(kMainScene);
    // The loading screen opens the main scene; the banner comes once the ad network is ready.
    constexpr int kMostFrames = 60 * 60;
    for (int i = 0; i < kMostFrames; ++i) {
        if (!Step(kHeadlessFrame)) return false;
        const GameObject* hud = engine_->Find(paths::hud::Root);
        if (hud && hud->activeInHierarchy() && engine_->Find("AdBanner/Strip") && i > 10) {
            // Nothing moves on by itself from here: no timer, offer or interstitial.
            engine_->SetTimeScale(0);
            return true;
        }
    }
    std::fprintf(
        stderr,
        "harvester: --layout-check: the main scene with its banner did not come up within %d frames\n",
        kMostFrames);
    return false;
}

int GameApp::RunLayoutCheck() {
    engine_->AddModule(Renderer::CreateNull());
    std::vector<Vec2> sizes;
    std::string error;
    if (!ParseLayoutSizes(options_.layoutCheck, sizes, error)) {
        std::fprintf(stderr, "harvester: %s\n", error.c_str());
        return 2;
    }
    LayoutCheck check(
        *engine_, [this] { return Step(kHeadlessFrame); },
        [this](float inset) { return LoadMainSceneForLayout(inset); });
    const int faults = check.Run(sizes);
    if (faults < 0) return 1;
    std::fprintf(stderr, "harvester: layout check: %d fault%s at %zu size%s\n", faults,
                 faults == 1 ? "" : "s", sizes.size(), sizes.size() == 1 ? "" : "s");
    std::fflush(stdout);
    return faults == 0 ? 0 : 1;
}

int GameApp::FrameRateCap() {
    // The flag sets the cap and is remembered as the setting for the runs after it.
    constexpr std::string_view kKey = "Setting_FrameRateCap";
    PrefsStore* prefs = PrefsStore::Shared();
    if (options_.fps) {
        if (prefs) prefs->SetInt(kKey, options_.fps);
        return options_.fps;
    }
    int saved = prefs ? prefs->ReadInt(kKey, 60) : 60;
    return saved == 30 ? 30 : 60;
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
    WindowSettings settings;
    settings.width = options_.windowWidth;
    settings.height = options_.windowHeight;
    if (replay_) {
        // The replay feeds the recorded inputs; the window shows them at the recorded size.
        settings.feedsInput = false;
        Vec2 size = replay_->StartScreenSize();
        settings.width = static_cast<int>(size.x);
        settings.height = static_cast<int>(size.y);
    }
    if (!ReadSlowPresent(settings, error)) {
        std::fprintf(stderr, "harvester: %s\n", error.c_str());
        return 2;
    }
    window_ = Window::Open(settings, error);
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

    const int cap = FrameRateCap();
    FramePacer pacer;
    bool paused = false;
    for (;;) {
        // A frame's wall time runs from here (the pacer's wait is over) to its present's return.
        const double frameStart = SteadySeconds();
        // Unfocused, the game stands still: no frame runs, so no game or real time passes
        // for it, and the wait for events keeps the processor idle.
        WindowEvents ev = window_->PollEvents(paused ? 100 : 0);
        if (ev.quit || StopSignals::Requested()) break;
        HandleFocus(ev, pacer, paused);
        if (paused) continue;
        if (!Step(pacer.Tick())) {
            std::fprintf(stderr, "harvester: %s\n", engine_->fatalError().c_str());
            return 2;
        }
        if (!options_.screenshot.empty() && realSeconds_ + 1e-9 >= options_.screenshotAt.value_or(0))
            return TakeScreenshot() ? Finish(0) : 1;
        window_->SwapBuffers();
        const double presented = SteadySeconds();
        RecordPresentedFrame(frameStart, presented);
        const int target = engine_->targetFrameRate();
        const int fps = target > 0 ? std::min(target, cap) : cap;
        FollowDevice(presented - frameStart, presented, fps);
        if (LimitReached()) break;
        pacer.Wait(fps);
    }
    return Finish(0);
}

void GameApp::HandleFocus(const WindowEvents& ev, FramePacer& pacer, bool& paused) {
    // A replay's focus changes are the recorded ones; the viewer's only pause the frames.
    if (ev.focusLost) {
        paused = true;
        if (!replay_) GameAudio::Instance().SetWindowFocused(false);
        if (recorder_) recorder_->Focus(frames_, false);
        // The player may not come back: what is saved goes into the database file now.
        if (PrefsStore* prefs = PrefsStore::Shared()) prefs->Checkpoint();
    }
    if (ev.focusGained && paused) {
        paused = false;
        if (!replay_) GameAudio::Instance().SetWindowFocused(true);
        if (recorder_) recorder_->Focus(frames_, true);
        pacer.Reset();
    }
}

void GameApp::FollowDevice(double wall, double now, int fps) {
    auto* renderer = engine_->GetModule<Renderer>();
    if (!renderer) return;
    const ComfortSettings& comfort = ComfortSettings::Instance();
    if (comfort.IsOn(Comfort::FullDetail)) {
        // The player's choice: full quality whatever the frames take.
        if (governor_.step() > 0) Log::Info("quality: full detail, as set in the settings");
        governor_.Reset();
    } else if (governor_.Add(wall, now, 1.0 / std::max(fps, 1))) {
        const RenderQuality& q = governor_.quality();
        char buf[96];
        std::snprintf(buf, sizeof buf, "render scale %.2g, shadows %s", q.scale, q.shadows ? "on" : "off");
        Log::Info(
            std::string(governor_.step() > lastQualityStep_ ? "quality lowered: " : "quality raised: ") +
            buf + " (" + governor_.why() + ")");
    }
    lastQualityStep_ = governor_.step();
    RenderQuality quality = governor_.quality();
    // The battery saver draws the scene at most at three quarters of the window's resolution.
    if (comfort.IsOn(Comfort::BatterySaver)) quality.scale = std::min(quality.scale, kBatterySaverScale);
    if (!(quality == renderer->quality())) renderer->SetQuality(quality);
}

int GameApp::FinishReport() {
    report_->Close(realSeconds_);
    if (const std::string lost = report_->WriteFailure(); !lost.empty()) {
        std::fprintf(stderr, "harvester: --report %s: cannot be written (%s)\n", options_.report.c_str(),
                     lost.c_str());
        return 1;
    }
    if (report_->Stalled()) {
        std::fprintf(stderr, "harvester: %s; the autopilot was at '%s'\n", report_->StallMessage().c_str(),
                     bot_ ? bot_->Goal().c_str() : "");
        return 1;
    }
    std::cout << report_->Summary(realSeconds_) << std::endl;
    if (options_.untilIsland > 0 && !report_->Reached()) {
        std::fprintf(stderr, "harvester: the run ended before island %d had three stars\n",
                     options_.untilIsland);
        return 1;
    }
    return 0;
}

int GameApp::FinishRecordingOrReplay(const std::string& state) {
    std::string error;
    if (recorder_ && !recorder_->Finish(frames_, state, error)) {
        std::fprintf(stderr, "harvester: %s\n", error.c_str());
        return 1;
    }
    if (!replay_) return 0;
    const char* file = options_.replay.c_str();
    if (!replay_->HasEnd()) {
        std::fprintf(
            stderr,
            "harvester: replay %s: the recorded run did not finish (no end line); played its %ld frames, "
            "nothing to compare\n",
            file, frames_);
        return 0;
    }
    if (frames_ < replay_->FrameCount()) {
        std::fprintf(stderr, "harvester: replay %s: stopped at frame %ld of %ld, nothing to compare\n", file,
                     frames_, replay_->FrameCount());
        return 0;
    }
    const std::string differences = replay_->Differences(state);
    if (!differences.empty()) {
        std::fprintf(
            stderr, "harvester: replay %s: the final state after %ld frames differs from the recording: %s\n",
            file, frames_, differences.c_str());
        return 1;
    }
    Log::Info("replay " + options_.replay + ": the same final state as recorded, after " +
              std::to_string(frames_) + " frames");
    return 0;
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
    std::cout << BuildStateLine(*engine_, realSeconds_, bot_.get()) << std::endl;
}

}  // namespace hi
