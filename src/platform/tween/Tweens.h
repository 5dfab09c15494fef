#pragma once
// The tween phase of the frame and the verbs that start tweens.
//
// Tweens advance in game time (they stand still at time scale 0) after delayed calls and
// routines, measured from the game time at which they were started. A tween holds handles to
// what it moves (and to its link, see Tween::SetLink) and is dropped without callbacks once
// either is destroyed. Start values are read when the tween is created. A zero-length tween
// lands and completes in the next tween phase, also at time scale 0. Tweens may be started,
// paused and killed from inside tween callbacks.

#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Math.h"
#include "platform/tween/Tween.h"

namespace hi {

class Transform;

class Tweens final : public EngineModule {
public:
    ModuleOrder order() const override { return ModuleOrder::Tweens; }
    // The tween module of the current engine, created on first use. Creating it adds an
    // engine module, so a run should call this once at start, outside any module callback.
    static Tweens& Get();

    // Kills every tween that moves `target` or is linked to it; returns how many.
    static int KillAll(const Object* target);
    // As above for the object and its transform.
    static int KillAll(const GameObject* go);
    // Tweens not yet completed or killed.
    static int ActiveCount();

    // Takes a new tween into the running set.
    Tween Add(std::shared_ptr<TweenState> state);

    void OnTweens(float dt, float unscaledDt) override;

private:
    std::vector<std::shared_ptr<TweenState>> active_;
};

// Moves the world position of `t` to `to` over `duration` seconds.
Tween DoMove(Transform* t, Vec3 to, float duration);
// Moves the local position of `t` to `to` over `duration` seconds.
Tween DoLocalMove(Transform* t, Vec3 to, float duration);
// Drives a value from getter() (read now) to `to`, passing each value to `setter`.
Tween DoValue(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
Tween DoValue(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to, float duration);
// Moves `t` from where it is through `points` (world positions) in order along straight
// segments at an even speed over `duration` seconds; OnWaypoint reports each point reached.
Tween DoPath(Transform* t, std::vector<Vec3> points, float duration);
// As DoPath with points in the local space of the transform's parent.
Tween DoLocalPath(Transform* t, std::vector<Vec3> points, float duration);
// Turns `t` so that its forward faces the world point `point` (as seen from where `t` is now)
// over `duration` seconds, with the world's up; no axis is held.
Tween DoLookAt(Transform* t, Vec3 point, float duration);

}  // namespace hi
