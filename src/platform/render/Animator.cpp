/*
 * Plays named procedural clips on top of the object's local transform. Play and Update find the
 * clip in a fixed table, sample it at time_ and pass the pose to Apply, which first takes out the
 * previous one, held in applied_. Stop applies the neutral pose, so ending or disabling withdraws
 * the clip's share.
 */
#include "platform/render/Animator.h"

#include <cmath>
#include <set>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

namespace hi {

static const ComponentRegistration<Animator> kRegistration("Animator");

namespace {

struct ClipPose {
    Vec3 offset;
    Vec3 euler;
    Vec3 scale{1, 1, 1};
};

struct Clip {
    const char* name;
    float length;  // seconds
    bool loop;
    ClipPose (*sample)(float t);
};

// A cut plant: a quick decaying wobble with a squash, back to rest at the end.
ClipPose PlantShake(float t) {
    float k = 1 - t / 0.3f;
    // Three full swings while k falls from 1 to 0. At t = 0.025 both k and w are about 0.917, so z
    // tilts 11 degrees and the y scale is about 0.874.
    float w = std::sin(t * 2 * kPi / 0.1f) * k;
    return {{0, 0, 0},
            {8 * w, 0, 12 * w},
            {1 + 0.1f * k * std::fabs(w), 1 - 0.15f * k * std::fabs(w), 1 + 0.1f * k * std::fabs(w)}};
}

// A pet hovering: bob and roll, a 1.2 s loop.
ClipPose Fly(float t) {
    float p = t * 2 * kPi / 1.2f;
    return {{0, 0.15f * std::sin(p), 0}, {0, 0, 5 * std::sin(p + 0.8f)}, {1, 1, 1}};
}

// The "load full" notice: two beats of scale.
ClipPose UIFullAnim(float t) {
    // The absolute value folds one sine period into two beats, peaking at 1.2 at 0.15 s and 0.45
    // s.
    float s = 1 + 0.2f * std::fabs(std::sin(t * 2 * kPi / 0.6f));
    return {{0, 0, 0}, {0, 0, 0}, {s, s, 1}};
}

ClipPose Still(float) {
    return {};
}

constexpr Clip kClips[] = {
    {"PlantShake", 0.3f, false, PlantShake},
    {"Fly", 1.2f, true, Fly},
    {"UIFullAnim", 0.6f, false, UIFullAnim},
    {"Idle", 1.0f, true, Still},
};

const Clip* FindClip(std::string_view name) {
    for (const Clip& c : kClips)
        if (name == c.name) return &c;
    return nullptr;
}

}  // namespace

bool Animator::HasState(std::string_view state) {
    return FindClip(state) != nullptr;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    (void)layer;
    const Clip* clip = FindClip(state);
    if (!clip) {
        // Shared by all animators, so a missing name is logged once per run, not per object.
        static std::set<std::string, std::less<>> reported;
        if (reported.emplace(state).second) Log::Error("animator: no state '" + std::string(state) + "'");
        Stop();
        return;
    }
    state_ = clip->name;
    time_ = Clamp01(normalizedTime) * clip->length;
    playing_ = true;
    ClipPose p = clip->sample(time_);
    Apply({p.offset, p.euler, p.scale});
}

void Animator::Stop() {
    playing_ = false;
    Apply({});
}

void Animator::OnEnable() {
    if (!defaultState.empty()) Play(defaultState);
}

void Animator::OnDisable() {
    Stop();
}

void Animator::Update() {
    if (!playing_) return;
    // Never null here: playing_ is set only after state_ took its name from the table.
    const Clip* clip = FindClip(state_);
    time_ += Time::deltaTime() * speed;
    if (time_ >= clip->length) {
        if (!clip->loop) {
            // Stop leaves time_ and state_ alone, so time() then reads the full length.
            time_ = clip->length;
            Stop();
            return;
        }
        // Keeps the overshoot: 1.25 s into Fly becomes 0.05 s.
        time_ = std::fmod(time_, clip->length);
    }
    ClipPose p = clip->sample(time_);
    Apply({p.offset, p.euler, p.scale});
}

void Animator::Apply(const Pose& next) {
    // Take back what the clip added last frame, then add this frame's part: whatever the game
    // did to the pose in between is kept.
    Transform* t = transform();
    t->SetLocalPosition(t->localPosition() - applied_.offset + next.offset);
    // The clip's rotation was multiplied on the right, so its inverse must go there too to cancel
    // it.
    Quat base = t->localRotation() * Quat::Euler(applied_.euler).Inverse();
    t->SetLocalRotation(base * Quat::Euler(next.euler));
    Vec3 s = t->localScale();
    // A factor near zero cannot be divided out, so the scale is left as it is.
    auto undo = [](float v, float f) { return std::fabs(f) > 1e-6f ? v / f : v; };
    t->SetLocalScale({undo(s.x, applied_.scale.x) * next.scale.x, undo(s.y, applied_.scale.y) * next.scale.y,
                      undo(s.z, applied_.scale.z) * next.scale.z});
    applied_ = next;
}

void Animator::Reflect(FieldVisitor& v) {
    v.Field("defaultState", defaultState);
    v.Field("speed", speed);
}

}  // namespace hi
