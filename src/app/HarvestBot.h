#pragma once
// The autopilot: plays the harvest loop through the real joystick, as a finger would. It
// presses the joystick's base and drags toward the nearest standing plant; with the load
// full it drives to the sell zone while enough plants stand to fill it again; once the
// field is cut it gathers lying drops until the load is full, then lets go. It also plays the
// HUD as a player keen on rewards would: it starts every booster it is offered, takes star
// rewards and the welcome-back gift (with the video when one is ready), all through clicks.

#include <string>

#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

namespace hi {

class BuildZone_Sell;
class Joystick;

class HarvestBot {
public:
    // Before each frame: chooses a heading and moves the pointer on the joystick.
    void Tick(double realSeconds);
    // What the bot is doing, for the state line.
    const std::string& Goal() const { return goal_; }

private:
    bool ChooseTarget(Vec3 car, Vec3& target);
    // Presses one HUD or window button if one wants pressing; true while a click is under way.
    bool PressButtons(double realSeconds);
    // Presses the element at `path` if it is on screen and clickable.
    bool Click(const char* path);
    void Steer(Joystick& stick, Vec2 direction);
    void Lift();

    Ref<Joystick> stick_;
    Ref<BuildZone_Sell> sellZone_;
    static constexpr int kPointer = 7;  // a pointer id of its own, away from the mouse's
    static constexpr int kClickPointer = 6;
    bool clickHeld_ = false;
    Vec2 clickPoint_{};
    double nextClickAt_ = 0;
    bool held_ = false;
    Vec2 lastPoint_{};
    Vec3 target_{};
    bool hasTarget_ = false;
    int framesToRethink_ = 0;
    // Stuck detection: where the car was when the last progress check ran.
    Vec3 checkPos_{};
    double checkAt_ = 0;
    double unstickUntil_ = 0;
    Vec2 unstickDir_{};
    unsigned unstickTurn_ = 0;
    std::string goal_ = "idle";
};

}  // namespace hi
