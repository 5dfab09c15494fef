/*
 * Keeps the enabled lights in one shared list, which OnEnable and OnDisable maintain through each
 * light's slot_, and picks the main light by scene order.
 */
#include "platform/render/Light.h"

#include "platform/render/EnabledList.h"
#include "platform/scene/Engine.h"

namespace hi {

static const ComponentRegistration<Light> kRegistration("Light");

namespace {
std::vector<Light*>& List() {
    static std::vector<Light*> list;
    return list;
}
}  // namespace

Light* Light::main() {
    // Without an engine the listed lights are not touched.
    return Engine::Exists() ? FirstInSceneOrder(List()) : nullptr;
}

void Light::OnEnable() {
    EnabledListAdd(List(), this, slot_);
}

void Light::OnDisable() {
    // The last light fills the gap, so its slot_ changes too.
    EnabledListRemove(List(), slot_, [](Light* l) -> int& { return l->slot_; });
}

Vec3 Light::direction() const {
    return transform()->forward().Normalized();
}

void Light::Reflect(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("intensity", intensity);
    v.Field("ambientColor", ambientColor);
}

}  // namespace hi
