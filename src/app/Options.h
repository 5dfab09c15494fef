#pragma once
// The command line of `harvester`.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/VideoPolicy.h"

namespace hi {

struct Options {
    bool headless = false;
    std::string dataDir;  // empty: $XDG_DATA_HOME/harvester, else ~/.local/share/harvester
    unsigned seed = 0;
    std::optional<double> seconds;
    std::optional<long> frames;
    std::string script;
    bool bot = false;
    VideoPolicy botVideos = VideoPolicy::Always;  // --bot-videos always|never|half
    bool stateJson = false;
    std::vector<std::pair<std::string, std::string>> remote;
    std::vector<std::pair<std::string, std::string>> ads;
    std::vector<std::pair<std::string, std::string>> sdk;
    std::string today;
    std::string assets;
    std::string scene;
    std::string screenshot;
    std::optional<double> screenshotAt;
    int windowWidth = 540;  // --window WxH, in window points
    int windowHeight = 960;
    std::string record;  // file that gets this run's inputs, seed and start options
    std::string replay;  // a recorded run to play back instead of the player's inputs
    // The screen's notch: HUD elements that hold an AdapterUI keep this far from the screen's
    // edge (canvas units). 0 on desktop.
    float safeAreaInset = 0;
    int fps = 0;  // frame-rate cap of the window, 30 or 60; 0: the saved setting
    // The balance run: play until this island has three stars (0: no such goal), write the
    // per-island CSV report, and stop when nothing progresses for the stall limit.
    int untilIsland = 0;
    std::string report;
    std::optional<double> stallSeconds;
    // The most plants a large field places a frame while it loads (0: the game's own share).
    long fieldShare = 0;
    // --layout-check WxH[,WxH...]: lay out the HUD and every window at these sizes, headless,
    // and report each fault instead of playing.
    std::string layoutCheck;
    bool help = false;
};

// Parses argv; on a wrong flag or value returns false with one message naming it.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
const char* UsageText();

}  // namespace hi
