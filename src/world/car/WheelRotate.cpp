/*
 * Drag and release events flip a flag, and while it is set each frame turns the wheels about their
 * local right axis.
 */
#include "world/car/WheelRotate.h"

#include "platform/scene/Engine.h"
#include "world/input/Joystick.h"

namespace hi {

static const ComponentRegistration<WheelRotate> kRegistration("WheelRotate");

void WheelRotate::OnEnable() {
    dragListener = Joystick::OnJoystickDrag.Add([this](Vec2) { isRotate = true; });
    releaseListener = Joystick::OnJoystickRelease.Add([this] { isRotate = false; });
}

void WheelRotate::OnDisable() {
    dragListener.Reset();
    releaseListener.Reset();
}

void WheelRotate::Update() {
    if (!isRotate) return;
    float dt = Time::deltaTime();
    for (const Ref<GameObject>& wheel : m_Wheels) {
        // With four wheels and a 0.02 s frame each step is 1 degree, so the shared angle gains 4
        // per frame.
        angle += 50 * dt;
        if (angle >= 360) angle = 0;
        if (GameObject* w = wheel.Get())
            w->transform()->SetLocalRotation(Quat::AngleAxis(angle, Vec3::Right()));
    }
}

}  // namespace hi
