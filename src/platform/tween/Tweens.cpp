/*
 * Starts tweens and advances them once per tween phase. Each Do function builds a state with its
 * start and end values, stamps it with the current game time and passes it to Add, which keeps one
 * shared reference in active_ and returns another as the handle. The Apply overrides turn a
 * progress p into a position, rotation or setter call. Ending a tween only marks it done: entries
 * leave active_ in the sweep that closes OnTweens, so callbacks can start and kill tweens while
 * the loop is running.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenState.h"

namespace hi {

namespace {

struct MoveTween final : TweenState {
    Transform* transform = nullptr;  // guarded by the target handle
    bool local = false;
    Vec3 from, to;
    void Apply(float p) override {
        // From p = 1 on the stored target is used as it is, so rounding in Lerp cannot leave the
        // object slightly off.
        Vec3 v = p >= 1 ? to : Lerp(from, to, p);
        if (local)
            transform->SetLocalPosition(v);
        else
            transform->SetPosition(v);
    }
};

template <class T>
struct ValueTween final : TweenState {
    std::function<void(T)> setter;
    T from{}, to{};
    void Apply(float p) override { setter(p >= 1 ? to : Lerp(from, to, p)); }
};

struct PathTween final : TweenState {
    Transform* transform = nullptr;
    bool local = false;
    Vec3 start;
    std::vector<Vec3> points;
    // With start (0,0,0) and points (3,0,0), (3,4,0) this holds 3, 7 and length is 7.
    std::vector<float> reachAt;  // path length travelled when each point is reached
    float length = 0;
    std::size_t next = 0;  // first waypoint not yet reported

    // Needs start and points in place, and must run once per tween: a second run would add to
    // length and reachAt again.
    void Measure() {
        Vec3 prev = start;
        for (Vec3 p : points) {
            length += Distance(prev, p);
            reachAt.push_back(length);
            prev = p;
        }
    }
    // Finds the first segment whose end lies at or beyond the distance, then blends inside it. For
    // the path above, 5 falls in the second segment: (5 - 3) / 4 = 0.5 gives (3,2,0).
    Vec3 PointAt(float travelled) const {
        Vec3 prev = start;
        float before = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (travelled <= reachAt[i]) {
                float seg = reachAt[i] - before;
                // A segment has no length when, say, the first point equals the start; returning
                // the point avoids dividing zero by zero.
                return seg > 0 ? Lerp(prev, points[i], (travelled - before) / seg) : points[i];
            }
            prev = points[i];
            before = reachAt[i];
        }
        return points.empty() ? start : points.back();
    }
    void Apply(float p) override {
        const bool end = p >= 1;
        const float travelled = end ? length : length * p;
        Vec3 v = end && !points.empty() ? points.back() : PointAt(travelled);
        if (local)
            transform->SetLocalPosition(v);
        else
            transform->SetPosition(v);
        // Reached points are reported in order, several in one frame when it passes them.
        while (next < points.size() && (end || reachAt[next] <= travelled)) {
            // next moves on before the callback and never goes back, so a point is reported once
            // even if p later falls.
            int index = static_cast<int>(next++);
            if (onWaypoint) onWaypoint(index);
            // The callback may have ended this tween; points still due are then not reported.
            if (done) return;
        }
    }
};

struct LookAtTween final : TweenState {
    Transform* transform = nullptr;
    Quat from, to;
    void Apply(float p) override { transform->SetRotation(p >= 1 ? to : Slerp(from, to, p)); }
};

template <class T>
std::shared_ptr<T> NewState(float duration) {
    auto s = std::make_shared<T>();
    s->duration = std::max(duration, 0.0f);
    // Time counts from creation, not from the first tween phase that sees the state.
    s->clock = Engine::Get().gameTime();
    return s;
}

// A tween that moves `t`; a null `t` makes it born dead.
template <class T>
std::shared_ptr<T> NewTransformState(Transform* t, float duration) {
    auto s = NewState<T>(duration);
    s->SetTarget(t);
    s->transform = t;
    return s;
}

Tween StartMove(Transform* t, Vec3 to, float duration, bool local) {
    auto s = NewTransformState<MoveTween>(t, duration);
    s->local = local;
    // Read in the same space that Apply writes. The zero vector for a null transform is never
    // applied, because Add marks that tween done.
    s->from = t ? (local ? t->localPosition() : t->position()) : Vec3{};
    s->to = to;
    return Tweens::Get().Add(std::move(s));
}

Tween StartPath(Transform* t, std::vector<Vec3> points, float duration, bool local) {
    auto s = NewTransformState<PathTween>(t, duration);
    s->local = local;
    s->start = t ? (local ? t->localPosition() : t->position()) : Vec3{};
    s->points = std::move(points);
    s->Measure();
    return Tweens::Get().Add(std::move(s));
}

}  // namespace

Tweens& Tweens::Get() {
    Engine& e = Engine::Get();
    // Looked up on the engine at each call instead of being kept in a static, so the module always
    // belongs to the current engine.
    if (Tweens* t = e.GetModule<Tweens>()) return *t;
    return e.AddModule(std::make_unique<Tweens>());
}

// Entries are marked, not erased, because this may run from a callback while OnTweens is walking
// active_.
int Tweens::KillAll(const Object* target) {
    int killed = 0;
    for (auto& s : Get().active_)
        if (!s->done && s->DependsOn(target)) {
            s->Kill();
            ++killed;
        }
    return killed;
}

int Tweens::KillAll(const GameObject* go) {
    if (!go) return 0;
    // A tween that depends on both the object and its transform counts once: the first pass leaves
    // it done and the second skips it.
    return KillAll(static_cast<const Object*>(go)) + KillAll(static_cast<const Object*>(go->transform()));
}

int Tweens::ActiveCount() {
    const auto& a = Get().active_;
    // The size of active_ would be too high, as finished tweens stay in it until the next sweep.
    return static_cast<int>(std::count_if(a.begin(), a.end(), [](const auto& s) { return !s->done; }));
}

Tween Tweens::Add(std::shared_ptr<TweenState> state) {
    // A tween on a missing object is born dead, so callers need not test their arguments.
    if (!state->DependenciesAlive()) state->done = true;
    // The handle must be made before the move below, which leaves state empty. A tween that is
    // born dead is still added and goes in the next sweep.
    Tween handle{state};
    active_.push_back(std::move(state));
    return handle;
}

void Tweens::OnTweens(float, float) {
    // Read once, so all tweens of a phase advance to the same moment.
    const double now = Engine::Get().gameTime();
    // Indexed, and re-reading the size: callbacks append tweens (which then advance by zero
    // time, so a zero-length one lands in this same phase). The shared_ptr copy keeps the
    // running tween alive while the vector grows.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        std::shared_ptr<TweenState> s = active_[i];
        s->Advance(now);
    }
    // Erasing inside the loop would shift later entries under the index and skip some.
    std::erase_if(active_, [](const auto& s) { return s->done; });
}

Tween DoMove(Transform* t, Vec3 to, float duration) {
    return StartMove(t, to, duration, false);
}

Tween DoLocalMove(Transform* t, Vec3 to, float duration) {
    return StartMove(t, to, duration, true);
}

Tween DoValue(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    auto s = NewState<ValueTween<float>>(duration);
    s->from = getter ? getter() : 0.0f;
    s->to = to;
    // Apply calls the setter without a test, and calling an empty std::function throws, so a
    // missing one becomes a function that does nothing.
    s->setter = setter ? std::move(setter) : [](float) {};
    return Tweens::Get().Add(std::move(s));
}

Tween DoValue(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to, float duration) {
    auto s = NewState<ValueTween<Vec3>>(duration);
    s->from = getter ? getter() : Vec3{};
    s->to = to;
    s->setter = setter ? std::move(setter) : [](Vec3) {};
    return Tweens::Get().Add(std::move(s));
}

Tween DoPath(Transform* t, std::vector<Vec3> points, float duration) {
    return StartPath(t, std::move(points), duration, false);
}

Tween DoLocalPath(Transform* t, std::vector<Vec3> points, float duration) {
    return StartPath(t, std::move(points), duration, true);
}

Tween DoLookAt(Transform* t, Vec3 point, float duration) {
    auto s = NewTransformState<LookAtTween>(t, duration);
    if (t) {
        s->from = t->rotation();
        Vec3 dir = point - t->position();
        // The limit is on the squared distance, so a point within about 0.00001 units gives no
        // usable direction and the rotation stays as it is.
        s->to = dir.SqrMagnitude() > 1e-10f ? Quat::LookRotation(dir) : s->from;
    }
    return Tweens::Get().Add(std::move(s));
}

}  // namespace hi
