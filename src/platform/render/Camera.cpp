#include "platform/render/Camera.h"

#include <cmath>

#include "platform/render/EnabledList.h"
#include "platform/scene/Engine.h"

namespace hi {

static const ComponentRegistration<Camera> kRegistration("Camera");

namespace {
std::vector<Camera*>& List() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

// Asked every frame: a walk over the few enabled cameras, not over every scene object.
Camera* Camera::main() {
    return Engine::Exists() ? FirstInSceneOrder(List()) : nullptr;
}

void Camera::OnEnable() {
    EnabledListAdd(List(), this, slot_);
}

void Camera::OnDisable() {
    EnabledListRemove(List(), slot_, [](Camera* c) -> int& { return c->slot_; });
}

Mat4 Camera::ViewMatrix() const {
    // The inverse of the camera's pose without its scale.
    Transform* t = transform();
    return Mat4::TRS(t->position(), t->rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    float n = nearClipPlane, f = farClipPlane;
    float s = 1.0f / std::tan(fieldOfView * kDeg2Rad * 0.5f);
    Mat4 p;
    p.m[0][0] = s / (aspect > 0 ? aspect : 1);
    p.m[1][1] = s;
    // View space looks along +z, as GL's clip space does after the divide: no flip needed.
    p.m[2][2] = (f + n) / (f - n);
    p.m[2][3] = 1;
    p.m[3][2] = -2 * f * n / (f - n);
    p.m[3][3] = 0;
    return p;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 screen) const {
    Mat4 vp = ProjectionMatrix(screen.y > 0 ? screen.x / screen.y : 1) * ViewMatrix();
    float x = 0, y = 0, w = 0;
    for (int c = 0; c < 4; ++c) {
        float v = c == 0 ? world.x : c == 1 ? world.y : c == 2 ? world.z : 1;
        x += vp.m[c][0] * v;
        y += vp.m[c][1] * v;
        w += vp.m[c][3] * v;
    }
    if (std::fabs(w) < 1e-6f) w = 1e-6f;
    return {(x / w * 0.5f + 0.5f) * screen.x, (0.5f - y / w * 0.5f) * screen.y, w};
}

void Camera::Reflect(FieldVisitor& v) {
    v.Field("fieldOfView", fieldOfView);
    v.Field("nearClipPlane", nearClipPlane);
    v.Field("farClipPlane", farClipPlane);
    v.Field("backgroundColor", backgroundColor);
}

}  // namespace hi
