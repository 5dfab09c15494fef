#include "world/input/FixedJoystick.h"

namespace hi {

static const ComponentRegistration<FixedJoystick> kRegistration("FixedJoystick");

}  // namespace hi
