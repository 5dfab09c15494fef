#pragma once
// Drives the harvester from the joystick: turns the car toward the held direction and sets
// its rigid body's velocity each physics step, at the move speed or, while the blades cut,
// the slower harvest speed.

#include <vector>

#include "events/EventManager.h"
#include "events/SingletonMono.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "world/input/Joystick.h"

namespace hi {

class Rigidbody;

class PlayerMoveCtrl final : public SingletonMono<PlayerMoveCtrl, SingletonRule::SelfRegistered> {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
    void Reflect(FieldVisitor& v) override;

    // The speed the car drives at now (game speed units: world units per physics step).
    float GetMoveSpeed() const;
    void StartHarvest(int index);
    void UpdateHarvest(int index);
    void OverHarvest() { isHarvesting = false; }
    float GetCurHarvestSpeed() const { return harvestSpeed; }
    void SetHarvestSpeed();
    // The harvest speed the saved upgrades and island give while cutting a plant of kind
    // `kindIndex` (1 softest .. 5 toughest), below `moveSpeed`.
    static float HarvestSpeedFor(int kindIndex, float moveSpeed);

    bool IsMoving() const { return isMove; }
    bool IsHarvesting() const { return isHarvesting; }
    float CurMoveSpeed() const { return curMoveSpeed; }
    float MoveSpeed() const { return moveSpeed; }
    Vec3 MoveDir() const { return _MoveDir; }

    float harvestSpeed = 150;
    float rotateSpeed = 5;

private:
    void OnDragged(Vec2 d);
    void OnPressed() {}
    void OnReleased();
    void SmoothRotate();
    void SetMoveSpeed();
    bool IsCanMove() const;
    void UpgradeData(const EventArgs& ps);
    void ChangeLevel(const EventArgs& ps);

    std::vector<Subscription> subscriptions;
    std::vector<Connection> joystickListeners;
    Vec3 _MoveDir{};
    float moveSpeed = 300;
    float curMoveSpeed = 300;
    bool isMove = false;
    Ref<Rigidbody> m_Rigidbody;
    bool isHarvesting = false;
    int MaxHarvestIndex = 1;
};

}  // namespace hi
