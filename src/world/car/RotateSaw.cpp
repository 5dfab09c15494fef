/*
 * Looks up the blade speed at start and again when the spin upgrade's event arrives, so each frame
 * only advances an angle and writes it to the saw.
 */
#include "world/car/RotateSaw.h"

#include "economy/Balance.h"
#include "economy/buildings/UpgradeShop.h"
#include "platform/scene/Engine.h"
#include "save/UserData.h"

namespace hi {

static const ComponentRegistration<RotateSaw> kRegistration("RotateSaw");

void RotateSaw::OnEnable() {
    rotateSpeedSub = EventManager::Instance().Subscribe(UpgradeRowOf(Upgrade::BladeSpin).event,
                                                        CallBack::Bind<&RotateSaw::UpgradeData>(this));
}

void RotateSaw::OnDisable() {
    rotateSpeedSub.Reset();
}

void RotateSaw::Start() {
    SetSpeed();
}

void RotateSaw::SetSpeed() {
    speed = Balance::BladeSpin(UpgradeShop::Level(Upgrade::BladeSpin));
}

void RotateSaw::Update() {
    float a = angle + speed * Time::deltaTime();
    // Back to exactly 0 at a full turn, not to the remainder.
    angle = a < 360 ? a : 0;
    // The angle replaces the saw's whole world rotation, so a tilt set elsewhere does not survive
    // a frame.
    if (GameObject* saw = m_Saw.Get()) saw->transform()->SetRotation(Quat::AngleAxis(angle, Vec3::Up()));
}

}  // namespace hi
