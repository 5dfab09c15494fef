/*
 * Start arms a delayed call to DoDestroy, so `time` has to be set before Start runs.
 */
#include "world/AutoDestroy.h"

#include "platform/scene/Engine.h"

namespace hi {

static const ComponentRegistration<AutoDestroy> kRegistration("AutoDestroy");

void AutoDestroy::Start() {
    Invoke("DoDestroy", time, [this] { DoDestroy(); });
}

void AutoDestroy::DoDestroy() {
    Destroy(gameObject());
}

}  // namespace hi
