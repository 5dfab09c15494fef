#pragma once
// Field pick-ups and their markers. These carry no behaviour of their own: PropBase is the
// base of the pick-ups, PropManager and ObjectBase tag the objects that hold them.

#include "platform/scene/Component.h"

namespace hi {

class PropBase : public Component {};

class PropManager final : public Component {};

class ObjectBase final : public Component {};

}  // namespace hi
