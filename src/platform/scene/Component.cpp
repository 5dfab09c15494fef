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

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!gameObject_->activeInHierarchy()) return;
    Engine& e = *gameObject_->engine_;
    if (on)
        e.EnableComponent(this);
    else
        e.DisableComponent(this);
}

void Component::Invoke(std::string name, float delay, std::function<void()> fn) {
    gameObject_->engine_->AddDelayed(this, std::move(name), delay, 0, std::move(fn));
}

void Component::InvokeRepeating(std::string name, float delay, float rate, std::function<void()> fn) {
    gameObject_->engine_->AddDelayed(this, std::move(name), delay, rate, std::move(fn));
}

void Component::CancelInvoke(std::string_view name) {
    gameObject_->engine_->CancelDelayed(this, name, false);
}
void Component::CancelInvoke() {
    gameObject_->engine_->CancelDelayed(this, {}, true);
}
bool Component::IsInvoking(std::string_view name) const {
    return gameObject_->engine_->HasDelayed(this, name);
}

void Component::StartRoutine(std::string name, Routine r) {
    gameObject_->engine_->AddRoutine(this, std::move(name), std::move(r));
}
void Component::StopRoutine(std::string_view name) {
    gameObject_->engine_->StopRoutines(this, name, false);
}
void Component::StopAllRoutines() {
    gameObject_->engine_->StopRoutines(this, {}, true);
}
bool Component::IsRoutineRunning(std::string_view name) const {
    return gameObject_->engine_->HasRoutine(this, name);
}

}  // namespace hi
