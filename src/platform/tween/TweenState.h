#pragma once
// The shared part of every running tween: timing, easing, pause, callbacks and the handles of
// the objects it depends on. Each kind of tween writes its value in Apply.

#include <functional>
#include <memory>

#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"

namespace hi {

struct TweenState {
    virtual ~TweenState() = default;

    // Brings the tween to game time `now`; paused time does not count.
    void Advance(double now);
    // Stops for good; no further writes or callbacks.
    void Kill() { done = true; }
    // The moved object (for kinds that move one) and the link (if any) still exist.
    bool DependenciesAlive() const;
    bool DependsOn(const Object* o) const;
    void SetTarget(const Object* o);
    void SetLink(const Object* o);

    float duration = 0;  // seconds of game time; 0 lands at once
    double elapsed = 0;
    double clock = 0;  // game time up to which the tween has been advanced
    Ease ease = Ease::OutQuad;
    bool paused = false;
    bool done = false;
    std::function<void()> onComplete;
    std::function<void(int)> onWaypoint;

protected:
    // Writes the value for eased progress `p` (exactly 1 at the end).
    virtual void Apply(float p) = 0;

private:
    bool hasTarget_ = false;
    const Object* target_ = nullptr;
    TokenRef targetToken_;
    const Object* link_ = nullptr;
    TokenRef linkToken_;
};

}  // namespace hi
