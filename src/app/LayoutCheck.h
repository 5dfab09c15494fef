#pragma once
// The layout check (`harvester --layout-check 540x960,960x540`): the main scene's HUD and every
// window, put into each of their states (offers shown, boosters running, the star reward
// panel, the notices, each tab and page of each window), laid out at each screen size with
// normal and larger text, right- and left-handed, with and without a notch. Each fault is one
// JSON line on standard output: the element's path, the size and settings, and what is wrong:
//   - an element or its text leaves the screen, or lies under the banner or the notch;
//   - two buttons, or a button and a counter, or two counters overlap;
//   - a text does not fit its box (too wide, too tall, or a word cut in two).
//
//   LayoutCheck check(engine, step);      // `step` runs one frame of the game
//   int faults = check.Run(sizes);        // the game's main scene must be loaded

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/ui/Rect.h"

namespace hi {

class Engine;
class GameObject;

// Parses "WxH[,WxH...]" (each side 64 to 8192); on a bad list returns false with a message.
bool ParseLayoutSizes(const std::string& list, std::vector<Vec2>& out, std::string& error);

class LayoutCheck {
public:
    // `step` runs one frame; false ends the check (the game failed).
    LayoutCheck(Engine& engine, std::function<bool()> step, std::function<bool(float inset)> reload);
    // Checks every size in every setting and state; returns the number of faults (-1: the game
    // could not be brought into a state to check, with a message on standard error).
    int Run(const std::vector<Vec2>& sizes);

    // The settings of one layout, as the fault lines name them.
    struct Setting {
        Vec2 size;
        float textScale = 1;
        bool leftHanded = false;
        float safeArea = 0;
    };

private:
    bool CheckSetting(const Setting& s);
    bool Frames(int n);
    // Presses and releases the active element at `path`, as a finger does.
    bool Tap(const std::string& path);
    // Checks the tree under `root`: the HUD when `hud` (its counters and buttons must keep
    // apart), else a window (its backdrop may cover the whole screen).
    void CheckTree(GameObject* root, bool hud, const std::string& state);
    void Fault(const std::string& path, const std::string& state, const std::string& what, const Rect* r);

    Engine& engine_;
    std::function<bool()> step_;
    std::function<bool(float)> reload_;
    Setting setting_;
    int faults_ = 0;
};

}  // namespace hi
