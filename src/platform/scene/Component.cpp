/*
 * Gives a component its link to the owning game object and to the engine. Delayed calls and
 * routines are not stored here: each request goes to the engine with this component as the owner,
 * and the same owner and name later find or cancel it. Needs a game object for the first part and
 * a running engine for the second.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace hi {

Transform* Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

// Setting the same state again does nothing. Under an inactive object only the flag changes, and
// the engine is not told.
void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!gameObject_->activeInHierarchy()) return;
    Engine& e = Engine::Get();
    if (on)
        e.EnableComponent(this);
    else
        e.DisableComponent(this);
}

// A rate of 0 marks a single call; InvokeRepeating passes its own rate.
void Component::Invoke(std::string name, float delay, std::function<void()> fn) {
    Engine::Get().AddDelayed(this, std::move(name), delay, 0, std::move(fn));
}

void Component::InvokeRepeating(std::string name, float delay, float rate, std::function<void()> fn) {
    Engine::Get().AddDelayed(this, std::move(name), delay, rate, std::move(fn));
}

void Component::CancelInvoke(std::string_view name) {
    Engine::Get().CancelDelayed(this, name, false);
}
void Component::CancelInvoke() {
    Engine::Get().CancelDelayed(this, {}, true);
}
bool Component::IsInvoking(std::string_view name) const {
    return Engine::Get().HasDelayed(this, name);
}

void Component::StartRoutine(std::string name, Routine r) {
    Engine::Get().AddRoutine(this, std::move(name), std::move(r));
}
void Component::StopRoutine(std::string_view name) {
    Engine::Get().StopRoutines(this, name, false);
}
void Component::StopAllRoutines() {
    Engine::Get().StopRoutines(this, {}, true);
}
bool Component::IsRoutineRunning(std::string_view name) const {
    return Engine::Get().HasRoutine(this, name);
}

}  // namespace hi
