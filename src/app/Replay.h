#pragma once
// Replays: a recording of one run (its seed, its start options and every input fed to the
// game, frame by frame, with each frame's time) that plays back to the same final state. A
// player sends one with a bug report.
//
// The file holds one JSON object a line. The first line is the header:
//   {"replay":1,"version":"0.1.0","seed":7,"mode":"headless","save":"fresh","today":"2026-03-05",
//    "scene":"","assets":"","remote":{"Key":1},"ads":{"fill":"0.5"},"sdk":{"ready-delay":"0"}}
// then the frames' inputs in frame order, each fed before that frame runs:
//   {"frame":0,"do":"dt","dt":0.016666666666666666}   frame time from this frame on
//   {"frame":0,"do":"screen","w":540,"h":960}          screen size in pixels
//   {"frame":12,"do":"down","pointer":0,"x":270,"y":1500}   also "move" and "up" (pixels)
//   {"frame":40,"do":"key_down","key":"A"}              also "key_up"
//   {"frame":90,"do":"focus_lost"}                      also "focus_gained" (the window's)
// and last the end, with the run's final state line:
//   {"frame":600,"do":"end","state":{...}}

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/Input.h"
#include "platform/scene/Math.h"
#include "platform/system/RegularFile.h"

namespace hi {

// What a run starts from, besides its inputs.
struct ReplayStart {
    std::string version;  // the game's version that recorded it
    unsigned seed = 0;
    bool headless = true;               // recorded headless, or in the window
    bool freshSave = true;              // the run started without a saved game
    std::string today;                  // the calendar's date, YYYY-MM-DD
    std::string scene;                  // empty: the loading scene
    std::string assets;                 // the folder laid over the assets, if any
    std::map<std::string, int> remote;  // the remote values in effect (flags and remote.json)
    std::vector<std::pair<std::string, std::string>> ads, sdk;
};

// Writes a run's recording as the run goes; each frame's lines reach the file when the
// frame ends, so a run that crashes still leaves its inputs behind.
class ReplayRecorder {
public:
    // Creates `file` and writes the header; false with a message naming the file otherwise.
    bool Open(const std::string& file, const ReplayStart& start, std::string& error);
    // The time of `frame`, written when it differs from the frame before's.
    void FrameTime(long frame, double dt);
    void Feed(long frame, const InputFeed& feed);
    void Focus(long frame, bool focused);
    void EndFrame();
    // Writes the end line with the run's final state; false when the file could not be written.
    bool Finish(long frames, const std::string& stateLine, std::string& error);

private:
    void Line(long frame, const std::string& action, const std::string& rest);

    std::string file_;
    OutFile out_;
    std::optional<double> lastDt_;
    std::optional<Vec2> lastScreen_;  // a size set again unchanged is not written
    bool unflushed_ = false;
};

// Reads a recording and feeds it back, frame by frame, through the same input calls.
class ReplayPlayer {
public:
    // Reads `file`; on failure returns false with one message naming the file, the line and
    // what was expected.
    bool Load(const std::string& file, std::string& error);
    // The same for a recording's text, read already; `file` names it in messages.
    bool LoadText(std::string text, const std::string& file, std::string& error);
    const std::string& file() const { return file_; }
    const ReplayStart& start() const { return start_; }
    // The recorded run's length in frames (without an end line: up to its last input).
    long FrameCount() const { return frames_; }
    // The file ends with the run's final state (a run that crashed leaves none).
    bool HasEnd() const { return !endState_.empty(); }
    // The screen size of the first frame.
    Vec2 StartScreenSize() const;
    // The recorded time of `frame`.
    double FrameTime(long frame);
    // Feeds `frame`'s recorded inputs into Input, in their order; focus changes go to `focus`.
    void Feed(long frame, const std::function<void(bool focused)>& focus);
    // The fields in which `stateLine` differs from the recorded final state ("gold 20 (recorded
    // 35)", ...), empty when they are the same. What depends on the machine, not on the game,
    // is left out: the wall-clock timings ("ms_..." and "..._ms") and the sound device.
    std::string Differences(const std::string& stateLine) const;

private:
    enum class Kind { Screen, Down, Move, Up, KeyDown, KeyUp, Stick, Wheel, FocusLost, FocusGained };
    struct Event {
        long frame = 0;
        Kind kind = Kind::Move;
        int pointer = 0;
        Vec2 position;
        std::string key;
        float notches = 0;
    };
    bool ParseHeader(const std::string& text, const std::string& where, std::string& error);

    std::string file_;
    ReplayStart start_;
    std::vector<Event> events_;
    std::vector<std::pair<long, double>> frameTimes_;  // from that frame on
    std::size_t nextEvent_ = 0;
    std::size_t nextTime_ = 0;
    double dt_ = 1.0 / 60.0;
    long frames_ = 0;
    std::string endState_;
};

}  // namespace hi
