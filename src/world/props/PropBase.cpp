#include "world/props/PropBase.h"

namespace hi {

static const ComponentRegistration<PropBase> kPropBase("PropBase");
static const ComponentRegistration<PropManager> kPropManager("PropManager");
static const ComponentRegistration<ObjectBase> kObjectBase("ObjectBase");

}  // namespace hi
