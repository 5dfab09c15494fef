/*
 * Forwards calls to a state held by weak pointer, after Live has found it present and not done.
 * The chaining calls return the handle even when it is dead, so a chain needs no checks.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/TweenState.h"

namespace hi {

TweenState* Tween::Live() const {
    auto s = state_.lock();
    // The module owns the state; the lock above never extends its life past this call.
    return s && !s->done ? s.get() : nullptr;
}

bool Tween::IsValid() const {
    return Live() != nullptr;
}

bool Tween::IsPlaying() const {
    TweenState* s = Live();
    return s && !s->paused;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenState* s = Live()) s->ease = ease;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    // There is one slot, so a second call replaces the first callback.
    if (TweenState* s = Live()) s->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnWaypoint(std::function<void(int)> fn) {
    if (TweenState* s = Live()) s->onWaypoint = std::move(fn);
    return *this;
}

Tween& Tween::SetLink(const Object* owner) {
    if (TweenState* s = Live()) s->SetLink(owner);
    return *this;
}

Tween& Tween::Pause() {
    if (TweenState* s = Live()) s->paused = true;
    return *this;
}

Tween& Tween::Play() {
    // TweenState::Advance moves its clock on during a pause, so the tween resumes where it
    // stopped, without a jump.
    if (TweenState* s = Live()) s->paused = false;
    return *this;
}

void Tween::Kill() {
    if (TweenState* s = Live()) s->Kill();
}

}  // namespace hi
