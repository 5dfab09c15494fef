#include "world/car/CameraCtrl.h"

#include <memory>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"

namespace hi {

static const ComponentRegistration<CameraCtrl> kRegistration("CameraCtrl");

namespace {
// The rig's z below which the home view holds, and above which the work view holds.
constexpr float kHomeBelowZ = 24;
constexpr float kWorkAboveZ = 25;
constexpr float kCameraSpeed = 12;  // world units per second of a view switch
constexpr float kCarMiddle = 0.8f;  // the height of the car's middle above its position
}  // namespace

void CameraCtrl::Reflect(FieldVisitor& v) {
    v.Field("m_Target", m_Target);
    v.Field("m_Camera", m_Camera);
    v.Field("m_CameraPos1", m_CameraPos1);
    v.Field("m_CameraPos2", m_CameraPos2);
}

void CameraCtrl::Start() {
    ChangeToHome();
}

void CameraCtrl::OnDisable() {
    Renderer::ClearSeeThroughPoint();
}

void CameraCtrl::Update() {
    Transform* rig = transform();
    if (GameObject* target = m_Target.Get()) {
        float f = Clamp01(Time::deltaTime() * 10);
        Vec3 p = rig->position();
        rig->SetPosition(p + (target->transform()->position() - p) * f);
    }
    // A house between the camera and the car turns see-through, so the car stays in sight.
    if (GameObject* target = m_Target.Get())
        Renderer::SetSeeThroughPoint(target->transform()->position() + Vec3(0, kCarMiddle, 0));
    float z = rig->position().z;
    if (z < kHomeBelowZ)
        ChangeToHome();
    else if (z > kWorkAboveZ)
        ChangeToWork();
}

void CameraCtrl::ChangeToHome() {
    if (curCameraState == CameraState::home) return;
    curCameraState = CameraState::home;
    if (GameObject* marker = m_CameraPos2.Get())
        MoveAndRotate(kHomePitch, marker->transform()->localPosition());
}

void CameraCtrl::ChangeToWork() {
    if (curCameraState == CameraState::work) return;
    curCameraState = CameraState::work;
    if (GameObject* marker = m_CameraPos1.Get()) MoveAndRotate(46, marker->transform()->localPosition());
}

void CameraCtrl::MoveAndRotate(float angle, Vec3 targetPos) {
    Camera* cam = m_Camera.Get();
    if (!cam) return;
    Transform* ct = cam->transform();
    float duration = Distance(targetPos, ct->localPosition()) / kCameraSpeed;
    DoLocalMove(ct, targetPos, duration).SetEase(Ease::Linear);
    // The pitch is tweened alone; yaw and roll are written as 0 with it. A switch that flips
    // back does not stop the earlier pair: both write until each ends.
    auto curX = std::make_shared<float>(ct->localEulerAngles().x);
    Ref<Transform> camRef(ct);
    DoValue([curX] { return *curX; },
            [this, curX, camRef](float value) {
                *curX = value;
                localEulerAngles.x = value;
                if (Transform* t = camRef.Get()) t->SetLocalEulerAngles(Vec3(localEulerAngles.x, 0, 0));
            },
            angle, duration)
        .SetEase(Ease::Linear)
        .SetLink(this);
}

}  // namespace hi
