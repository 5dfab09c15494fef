#pragma once
// One run of the game: set-up from the options, the frame loop (window or headless), the
// scenario, the state line and the exit code.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/BalanceReport.h"
#include "app/HarvestBot.h"
#include "app/Options.h"
#include "app/Replay.h"
#include "app/Scenario.h"
#include "platform/render/QualityGovernor.h"
#include "platform/scene/Math.h"
#include "platform/system/DataDirLock.h"

namespace hi {

class Engine;
class FramePacer;
class SaveNotice;
class Window;
struct WindowEvents;

class GameApp {
public:
    explicit GameApp(Options options);
    ~GameApp();
    // Returns the process exit code: 0 done, 1 failure, 2 bad input.
    int Run();

private:
    // Reads the --replay file and takes the recorded run's seed and start options.
    bool PrepareReplay(std::string& error);
    bool Setup(std::string& error);
    // Opens the --record file with the run's start (the remote values in effect, whether the
    // save was fresh) and records every input fed from here on.
    bool StartRecording(const std::map<std::string, int>& remote, bool freshSave, std::string& error);
    int RunHeadless();
    // --layout-check: the HUD and every window laid out at each size and setting; 1 on a fault.
    int RunLayoutCheck();
    // Loads the main scene with the notch `inset` and runs it until the HUD and banner are up.
    bool LoadMainSceneForLayout(float inset);
    // A fresh data folder of the run's own, removed at the end.
    bool MakeTempDataDir(const char* flag, std::string& error);
    int RunWindowed();
    // A hidden or unfocused window pauses the game and saves; back, it goes on.
    void HandleFocus(const WindowEvents& events, FramePacer& pacer, bool& paused);
#ifdef __EMSCRIPTEN__
    // The browser's run (GameAppBrowser.cpp): the page calls one frame at a time.
    int RunBrowser();
    bool BrowserFrame();
    // Ends the browser's run with exit code `code`: the save written, the state shown.
    bool EndBrowserRun(int code);
#endif
    // Frames per second the window is held to at most: 30 or 60, from --fps or the setting.
    int FrameRateCap();
    // One frame of `dt` real seconds with the scenario's due inputs; false when a fatal
    // content error ended the run.
    bool Step(double dt);
    bool LimitReached() const;
    void PrintState();
    // The run's end: the state line, the recording's end, the replay's check; the exit code.
    // Closes the recording, or compares a replay's final state with the recorded one: 0 or 1.
    int FinishRecordingOrReplay(const std::string& state);
    // The balance run's end: the last row, the summary or the stall message; the exit code.
    int FinishReport();

    // Screenshot of the frame just drawn; false (with a message) when it cannot be written.
    bool TakeScreenshot();
    // The end of a run that got this far: the state line if asked for, and `code` unless
    // progress could not be saved (then 1, with a message).
    int Finish(int code);
    // Shows the save notice once a save has failed.
    void WatchSaves();
    // The window's quality after a frame of `wall` seconds presented at `now` at `fps` frames
    // a second: the governor's step (unless the player chose full detail), then the battery
    // saver's render scale.
    void FollowDevice(double wall, double now, int fps);

    Options options_;
    DataDirLock lock_;
    // Outlives the engine (destroyed after it): the renderer's GL objects need its context.
    std::unique_ptr<Window> window_;
    QualityGovernor governor_;
    int lastQualityStep_ = 0;
    std::unique_ptr<Engine> engine_;
    Scenario scenario_;
    bool hasScenario_ = false;
    double realSeconds_ = 0;
    long frames_ = 0;
    // The scenario's keys held down, released on the first frame at or after `releaseAt`
    // (real seconds).
    struct HeldKey {
        std::string key;
        double releaseAt = 0;
    };
    std::vector<HeldKey> heldKeys_;
    std::optional<Vec2> pendingClickUp_;  // window pixels of the click to release next frame
    // The scenario's finger on the joystick (drag and release steps).
    bool dragHeld_ = false;
    Vec2 dragPoint_{};
    std::unique_ptr<HarvestBot> bot_;
    // The balance run's report and stall watch (--until-island, --report, --stall-seconds).
    std::unique_ptr<BalanceReport> report_;
    std::unique_ptr<ReplayRecorder> recorder_;
    std::unique_ptr<ReplayPlayer> replay_;
    std::filesystem::path replayDataDir_;  // the replay's own data folder, removed at the end
    std::unique_ptr<SaveNotice> saveNotice_;
    int noticedFailures_ = 0;
#ifdef __EMSCRIPTEN__
    std::unique_ptr<FramePacer> browserPacer_;
    bool browserPaused_ = false;
    bool browserFixed_ = false;
#endif
};

}  // namespace hi
