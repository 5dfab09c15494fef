/*
 * Joystick events only record a direction and a flag; the physics step reads both, turns the car
 * and writes the velocity to its body. The two speeds are cached: upgrade events, island changes
 * and a new plant kind recompute them, and the step merely picks one. Harvest speed is derived
 * from move speed, so wherever both are refreshed the move speed must go first.
 */
#include "world/car/PlayerMoveCtrl.h"

#include <algorithm>
#include <cmath>

#include "economy/Balance.h"
#include "economy/BoosterManager.h"
#include "economy/buildings/UpgradeShop.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "save/UserData.h"
#include "world/input/Joystick.h"

namespace hi {

static const ComponentRegistration<PlayerMoveCtrl> kRegistration("PlayerMoveCtrl");

void PlayerMoveCtrl::Reflect(FieldVisitor& v) {
    v.Field("rotateSpeed", rotateSpeed);
}

void PlayerMoveCtrl::Awake() {
    RegisterInstance();
}

void PlayerMoveCtrl::OnEnable() {
    EventManager& bus = EventManager::Instance();
    for (const UpgradeRow& row : kUpgradeRows)
        if (ChangesCarSpeed(row))
            subscriptions.push_back(
                bus.Subscribe(row.event, CallBack::Bind<&PlayerMoveCtrl::UpgradeData>(this)));
    subscriptions.push_back(
        bus.Subscribe(EventDefine::UI_ChangeLevel, CallBack::Bind<&PlayerMoveCtrl::ChangeLevel>(this)));
    joystickListeners.push_back(Joystick::OnJoystickDrag.Add([this](Vec2 d) { OnDragged(d); }));
    joystickListeners.push_back(Joystick::OnJoystickPress.Add([this] { OnPressed(); }));
    joystickListeners.push_back(Joystick::OnJoystickRelease.Add([this] { OnReleased(); }));
}

void PlayerMoveCtrl::OnDisable() {
    // OnEnable appends to both lists, so emptying them here keeps a second enable from piling new
    // handles onto the old ones.
    subscriptions.clear();
    joystickListeners.clear();
}

void PlayerMoveCtrl::Start() {
    isMove = false;
    m_Rigidbody = Ref<Rigidbody>(GetComponent<Rigidbody>());
    SetMoveSpeed();
    SetHarvestSpeed();
    curMoveSpeed = moveSpeed;
}

void PlayerMoveCtrl::OnDragged(Vec2 d) {
    // Only the direction of the drag counts: drags of (0, 0.2) and (0, 1) both give (0, 0, 1) and
    // drive equally fast.
    _MoveDir = Vec3(d.x, 0, d.y).Normalized();
    isMove = true;
}

void PlayerMoveCtrl::OnReleased() {
    _MoveDir = Vec3::Zero();
    isMove = false;
    // With isMove false the physics step returns before it writes a velocity, so the body has to
    // be stopped here.
    if (m_Rigidbody) m_Rigidbody->SetVelocity(Vec3::Zero());
}

bool PlayerMoveCtrl::IsCanMove() const {
    return (_MoveDir.x != 0 || _MoveDir.z != 0) && isMove;
}

void PlayerMoveCtrl::FixedUpdate() {
    if (!IsCanMove()) return;
    SmoothRotate();
    // Leaving a harvest speed of 100 for a move speed of 300, successive steps give 120, 138 and
    // 154.2.
    float target = GetMoveSpeed();
    // Slowing down is immediate; speeding up closes a tenth of the gap per step.
    curMoveSpeed = Lerp(curMoveSpeed, target, curMoveSpeed > target ? 1.0f : 0.1f);
    if (m_Rigidbody) m_Rigidbody->SetVelocity(_MoveDir * (curMoveSpeed * Time::fixedDeltaTime()));
}

void PlayerMoveCtrl::SmoothRotate() {
    Transform* t = transform();
    Quat current = t->rotation();
    Quat target = Quat::LookRotation(_MoveDir, Vec3::Up());
    // A quaternion and its negative describe the same rotation, hence the absolute value.
    float dot =
        std::fabs(current.x * target.x + current.y * target.y + current.z * target.z + current.w * target.w);
    float angle = dot > 1.0f - 1e-6f ? 0.0f : Angle(current, target);
    // Dividing by the angle makes the turn rate constant: with rotateSpeed 5 and a 0.02 s step, a
    // 90 degree gap gives 180 / 90 * 0.02 * 5 = 0.2, or 18 degrees. A zero angle takes the whole
    // step instead of dividing by zero.
    float fraction = angle <= 0 ? 1.0f : Clamp01((180.0f / angle) * Time::fixedDeltaTime() * rotateSpeed);
    Quat next = Slerp(current, target, fraction);
    t->SetRotation(next);
}

float PlayerMoveCtrl::GetMoveSpeed() const {
    // While this booster runs, cutting does not slow the car.
    if (IsBoosterRunning(BoosterType::InfiniteDamage)) return moveSpeed;
    return isHarvesting ? harvestSpeed : moveSpeed;
}

void PlayerMoveCtrl::SetMoveSpeed() {
    moveSpeed = Balance::MoveSpeed(UpgradeShop::Level(Upgrade::CarSpeed));
}

float PlayerMoveCtrl::HarvestSpeedFor(int kindIndex, float moveSpeed) {
    return Balance::HarvestSpeed(
        UpgradeShop::Level(Upgrade::BladeCount), UpgradeShop::Level(Upgrade::BladeSpin),
        UpgradeShop::Level(Upgrade::BladeSize), UserData::Instance().StageLevel(), kindIndex, moveSpeed);
}

void PlayerMoveCtrl::SetHarvestSpeed() {
    harvestSpeed = HarvestSpeedFor(MaxHarvestIndex, moveSpeed);
}

void PlayerMoveCtrl::StartHarvest(int index) {
    isHarvesting = true;
    UpdateHarvest(index);
}

void PlayerMoveCtrl::UpdateHarvest(int index) {
    // Blade contacts call this repeatedly, so an unchanged kind keeps the cached speed; upgrades
    // and island changes refresh it through their own handlers.
    if (index == MaxHarvestIndex) return;
    MaxHarvestIndex = index;
    SetHarvestSpeed();
}

void PlayerMoveCtrl::UpgradeData(const EventArgs&) {
    SetMoveSpeed();
    SetHarvestSpeed();
}

void PlayerMoveCtrl::ChangeLevel(const EventArgs&) {
    Transform* car = m_Rigidbody ? m_Rigidbody->transform() : transform();
    car->SetPosition(Balance::CarStart());
    car->SetLocalRotation(Quat::Identity());
    // Harvest speed depends on the stage level, while move speed depends only on its upgrade and
    // stays valid here.
    SetHarvestSpeed();
}

}  // namespace hi
