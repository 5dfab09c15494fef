#pragma once
// A handle to a running tween. It tests false once the tween completed or was killed, so game
// code can keep one across frames and ask it later. Calls on a dead handle do nothing.

#include <functional>
#include <memory>

#include "platform/tween/Ease.h"

namespace hi {

class Object;
struct TweenState;

class Tween {
public:
    Tween() = default;

    // True until the tween completed or was killed (a paused tween is still valid).
    bool IsValid() const;
    explicit operator bool() const { return IsValid(); }
    // Valid and not paused.
    bool IsPlaying() const;

    // The curve of the progress; the default is Ease::OutQuad.
    Tween& SetEase(Ease ease);
    // Runs once when the tween reaches its end, after the final value is written.
    Tween& OnComplete(std::function<void()> fn);
    // Path tweens: runs with the index of each waypoint as it is reached, in order.
    Tween& OnWaypoint(std::function<void(int)> fn);
    // Also drops the tween, silently, once `owner` is destroyed; for tweens whose setter or
    // callbacks use an object other than the one being moved.
    Tween& SetLink(const Object* owner);
    Tween& Pause();
    Tween& Play();
    // Stops the tween where it is; its completion callback never runs.
    void Kill();
    // Forgets the tween without stopping it.
    void Reset() { state_.reset(); }

private:
    friend class Tweens;
    explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}
    TweenState* Live() const;

    std::weak_ptr<TweenState> state_;
};

}  // namespace hi
