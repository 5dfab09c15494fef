#pragma once
// The joystick the scene holds: its base stays where the scene put it.

#include "world/input/Joystick.h"

namespace hi {

class FixedJoystick final : public Joystick {};

}  // namespace hi
