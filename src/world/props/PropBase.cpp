/*
 * Registers three component types under their names through static objects; nothing else runs
 * here.
 */
#include "world/props/PropBase.h"

#include "platform/scene/GameObject.h"

namespace hi {

static const ComponentRegistration<PropBase> kPropBase("PropBase");
static const ComponentRegistration<PropManager> kPropManager("PropManager");
static const ComponentRegistration<ObjectBase> kObjectBase("ObjectBase");

}  // namespace hi
