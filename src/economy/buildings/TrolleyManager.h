#pragma once
// The rail trolley beside the field, from island 2 on while the gem economy is on. Closed on
// every island until the player opens it in its window; open, it takes part of the car's load
// in the railway zone (paid like a sale), sets off when full or when the car drives away with
// a load, carries the load along its rail, and comes back half a second after the end.
//
// One per scene; registers itself when it awakes, and answers the railway zone and the car's
// body as their RailwayTrolley.

#include <vector>

#include "economy/buildings/RailwayTrolley.h"
#include "events/EventManager.h"
#include "events/SingletonMono.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace hi {

class BuildZone_Railway;

class TrolleyManager final : public SingletonMono<TrolleyManager, SingletonRule::SelfRegistered>,
                             public RailwayTrolley {
public:
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // The trolley window's gem button or watched video: the trolley opens on this island.
    void OpenTrolley();
    bool IsOpenTrolley() const override { return isOpenTrolley; }
    bool IsUnlockTrolley() const { return isUnlockTrolley; }
    bool IsMove() const { return isMove; }
    // Trips started on this run.
    int Trips() const { return trips; }
    // Unlocked, open, standing at its start and not full.
    bool IsCanSell() const override;
    void CarLeaveTrigger() override;
    // Starts the trip; does nothing while one is under way.
    void StartMoveTrolley() override;
    // End of the rail: the load is gone; the trolley comes back 0.5 s later.
    void MoveComplete();
    void ResetTrolley();

    // Seconds the trip takes at a trolley speed level: 30 / ((level - 1) * 0.6 + 2), at least 3.
    static float TripDuration(int speedLevel);

    Ref<BuildZone_Railway> buildZone_Railway;
    Ref<GameObject> m_TrolleyBody;
    Ref<GameObject> m_TrolleyRoot;
    Ref<GameObject> m_TrolleyLock;
    std::vector<Ref<GameObject>> trolleySellPathObjs;

private:
    void InitSellPath();
    void ShowUnlcokTrolley();
    void ShowOpenTrolley();
    void ChangeLevel(const EventArgs&);
    void ReachWaypoint();

    std::vector<Vec3> trolleySellPaths;
    bool isMove = false;
    bool isOpenTrolley = false;
    bool isUnlockTrolley = false;
    // The body's rest rotation at the start of the rail (local Euler angles, degrees).
    Vec3 trolleyLocalEulerAngles{0, 180, 0};
    int waypointCount = 0;
    int trips = 0;
    Tween trip;
    Subscription changeLevelSub;
    Connection trolleyRegistration;
};

}  // namespace hi
