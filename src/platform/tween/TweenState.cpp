#include "platform/tween/TweenState.h"

#include <algorithm>

namespace hi {

namespace {
// Sums of frame times drift by a few ulps (ten frames of 0.1 s end just below 1 s); a tween
// within this much of its end has ended, as delayed calls do.
constexpr double kEndSlack = 1e-6;
}  // namespace

void TweenState::Advance(double now) {
    double delta = now - clock;
    clock = now;
    if (done || paused) return;
    if (!DependenciesAlive()) {
        done = true;
        return;
    }
    elapsed = std::min(elapsed + std::max(delta, 0.0), static_cast<double>(duration));
    const bool finished = elapsed + kEndSlack >= duration;
    Apply(finished ? 1.0f : Evaluate(ease, static_cast<float>(elapsed / duration)));
    if (done || !finished) return;  // a callback inside Apply may have killed it
    done = true;
    if (onComplete) {
        // Moved out first: the callback may start tweens that reuse this storage.
        auto fn = std::move(onComplete);
        fn();
    }
}

bool TweenState::DependenciesAlive() const {
    if (hasTarget_ && !(target_ && targetToken_ && targetToken_->alive)) return false;
    if (link_ && !(linkToken_ && linkToken_->alive)) return false;
    return true;
}

bool TweenState::DependsOn(const Object* o) const {
    if (!o || !DependenciesAlive()) return false;
    return o == target_ || o == link_;
}

void TweenState::SetTarget(const Object* o) {
    hasTarget_ = true;
    target_ = o;
    targetToken_ = o ? o->Token() : TokenRef();
}

void TweenState::SetLink(const Object* o) {
    link_ = o;
    linkToken_ = o ? o->Token() : TokenRef();
}

}  // namespace hi
