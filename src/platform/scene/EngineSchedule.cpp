// Delayed calls and routines of the engine, in game or real time.

#include "platform/scene/Engine.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/EngineDetail.h"

namespace hi {

using detail::kTimeEpsilon;
using detail::TakeDue;

// ----------------------------------------------------------------------------------------
// Delayed calls and routines

void Engine::AddDelayed(Component* owner, std::string name, double delay, double repeat,
                        std::function<void()> fn) {
    // A negative delay counts as zero: at game time 10, a delay of -1 is due at 10. The token lets
    // later passes see that the owner is gone without touching its pointer.
    delayed_.push_back({owner, owner->Token(), std::move(name), gameTime_ + std::max(0.0, delay), repeat,
                        delayedSeq_++, std::move(fn)});
}

void Engine::CancelDelayed(const Component* owner, std::string_view name, bool all) {
    std::erase_if(delayed_, [&](const Delayed& d) { return d.owner == owner && (all || d.name == name); });
}

// Checks the token too, because calls of a removed owner stay listed until the next
// RunDelayedCalls drops them.
bool Engine::HasDelayed(const Component* owner, std::string_view name) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const Delayed& d) {
        return d.owner == owner && d.token->alive && d.name == name;
    });
}

// Takes over the coroutine and runs it up to its first wait before returning.
void Engine::AddRoutine(Component* owner, std::string name, Routine r) {
    Routine::Handle h = r.Release();
    if (!h) return;
    if (!owner->gameObject_->activeInHierarchy_) {
        // As the engine does: a routine cannot start on an inactive object.
        Log::Error("routine '" + name + "' not started: object '" + owner->gameObject_->name() +
                   "' is inactive");
        // Release gave up ownership, so the coroutine frame would leak without this.
        h.destroy();
        return;
    }
    auto state = std::make_unique<RoutineState>();
    state->owner = owner;
    state->token = owner->Token();
    state->name = std::move(name);
    state->handle = h;
    // The state is on the heap, so this reference holds even if the routine starts others and
    // routines_ reallocates.
    RoutineState& ref = *state;
    routines_.push_back(std::move(state));
    ResumeRoutine(ref);
}

void Engine::ResumeRoutine(RoutineState& r) {
    r.running = true;
    r.handle.promise().suspendedOnWait = false;
    r.handle.resume();
    r.running = false;
    if (r.handle.done()) {
        r.stopped = true;
        return;
    }
    const RoutineWait& w = r.handle.promise().wait;
    // Waits count from this suspension: 2 game seconds asked for at time 10 wake at 12. An Until
    // wait stores no time, since RunRoutines polls its condition.
    if (w.kind == RoutineWait::Kind::GameSeconds) r.wakeGame = gameTime_ + w.seconds;
    if (w.kind == RoutineWait::Kind::RealSeconds) r.wakeReal = unscaledTime_ + w.seconds;
    if (w.kind == RoutineWait::Kind::NextFrame) r.wakeGame = -1;
}

// Only marks them; the sweep in RunRoutines destroys the handles, so a routine can stop itself
// while executing.
void Engine::StopRoutines(const Component* owner, std::string_view name, bool all) {
    for (auto& r : routines_)
        if (r->owner == owner && (all || r->name == name)) r->stopped = true;
}

bool Engine::HasRoutine(const Component* owner, std::string_view name) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const auto& r) { return r->owner == owner && !r->stopped && r->name == name; });
}

void Engine::RunDelayedCalls() {
    // Take what is due, in due order (ties in the order they were asked for).
    std::vector<Delayed> due;
    // Due calls leave the list before any runs, so a callback can add calls; those wait for the
    // next pass, even with zero delay.
    TakeDue(
        delayed_, due, [](const Delayed& d) { return !d.token->alive; },
        [this](const Delayed& d) { return d.due <= gameTime_ + kTimeEpsilon; });
    std::sort(due.begin(), due.end(), [](const Delayed& a, const Delayed& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (auto& d : due) {
        if (!d.token->alive) continue;
        // Counting from the old due time keeps lateness from adding up: due at 1.0 with repeat 0.5
        // but run at 1.02, it is next due at 1.5. Queuing before the call lets the callback cancel
        // its own repeat.
        if (d.repeat > 0) {
            Delayed again = d;
            again.due = d.due + d.repeat;
            again.seq = delayedSeq_++;
            delayed_.push_back(std::move(again));
        }
        d.fn();
    }
}

void Engine::RunRoutines() {
    // Routines added during the walk already ran to their first wait in AddRoutine, so they are
    // left for the next pass.
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState& r = *routines_[i];
        if (r.stopped || r.running || !r.token->alive) continue;
        const RoutineWait& w = r.handle.promise().wait;
        bool ready = false;
        switch (w.kind) {
            case RoutineWait::Kind::NextFrame:
                ready = true;
                break;
            case RoutineWait::Kind::GameSeconds:
                ready = gameTime_ + kTimeEpsilon >= r.wakeGame;
                break;
            case RoutineWait::Kind::RealSeconds:
                ready = unscaledTime_ + kTimeEpsilon >= r.wakeReal;
                break;
            case RoutineWait::Kind::Until:
                ready = !w.until || w.until();
                break;
        }
        if (ready) ResumeRoutine(r);
    }
    // A routine still running is kept for a later sweep, since a coroutine may be destroyed only
    // while suspended.
    std::erase_if(routines_, [](const auto& r) {
        if ((r->stopped || !r->token->alive) && !r->running) {
            r->handle.destroy();
            return true;
        }
        return false;
    });
}

}  // namespace hi
