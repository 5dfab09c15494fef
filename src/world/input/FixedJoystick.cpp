/*
 * Registers FixedJoystick by name as a component; Joystick supplies its behaviour.
 */
#include "world/input/FixedJoystick.h"

#include "platform/scene/GameObject.h"

namespace hi {

static const ComponentRegistration<FixedJoystick> kRegistration("FixedJoystick");

}  // namespace hi
