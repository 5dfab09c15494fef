#include "platform/render/Light.h"

#include "platform/scene/Engine.h"

namespace hi {

static const ComponentRegistration<Light> kRegistration("Light");

Light* Light::main() {
    return Engine::Exists() ? Engine::Get().FindObjectOfType<Light>() : nullptr;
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
