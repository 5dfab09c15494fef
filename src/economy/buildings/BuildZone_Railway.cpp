/*
 * Loads the rail trolley through the sell zone's queue. Sell reserves room and hands the accepted
 * drops to the base class, whose routine calls MoveToTarget for each one and pays for it. Two
 * lists carry the state: sellObjs holds the drops accepted for the trip and limits what is taken,
 * while allCollectObjs holds those already sent and decides the stacking place and the departure.
 * MoveComplete empties both for the next trip.
 */
#include "economy/buildings/BuildZone_Railway.h"

#include <algorithm>

#include "economy/Balance.h"
#include "economy/DropObjBase.h"
#include "economy/buildings/RailwayTrolley.h"
#include "economy/buildings/UpgradeShop.h"
#include "economy/cargo/CollectLogic.h"
#include "platform/scene/Engine.h"
#include "save/UserData.h"

namespace hi {

static const ComponentRegistration<BuildZone_Railway> kRegistration("BuildZone_Railway");

namespace {
constexpr float kLoadFlySpeed = 20;
}

void BuildZone_Railway::Reflect(FieldVisitor& v) {
    BuildZone_Sell::Reflect(v);
    v.Field("m_DropParent", m_DropParent);
    v.Field("m_FullNotice", m_FullNotice);
}

void BuildZone_Railway::Start() {
    if (GameObject* pos = m_SellPos.Get()) sellPoint = pos->transform()->localPosition();
}

void BuildZone_Railway::OpenUpgradeUI() {
    if (RailwayTrolley::IsOpen()) return;
    if (BuildingWindows* ui = BuildingWindows::Current()) ui->ShowRailwayUI();
}

bool BuildZone_Railway::CanTakeGoods() const {
    return RailwayTrolley::CanSell();
}

bool BuildZone_Railway::IsTrolleyCapacityFull() const {
    return static_cast<int>(sellObjs.size()) >=
           Balance::TrolleyCapacity(UpgradeShop::Level(Upgrade::TrolleyCapacity));
}

std::vector<Ref<GameObject>> BuildZone_Railway::Sell(const std::vector<Ref<GameObject>>& allObjs) {
    tempArr.clear();
    // With a capacity of 10 and 7 aboard there is room for 3: of a load of 5, the first 2 stay on
    // the car and the last 3 are taken. The clamp keeps the room from going below 0.
    const int room = std::max(Balance::TrolleyCapacity(UpgradeShop::Level(Upgrade::TrolleyCapacity)) -
                                  static_cast<int>(sellObjs.size()),
                              0);
    if (room < 1) {
        tempArr = allObjs;
        return tempArr;
    }
    const int m = static_cast<int>(allObjs.size());
    if (room >= m) {
        // Counted before the routine has sent them out, so another load offered in the meantime
        // sees only the room that is left.
        sellObjs.insert(sellObjs.end(), allObjs.begin(), allObjs.end());
        return BuildZone_Sell::Sell(allObjs);
    }
    // The bottom of the stack stays on the car; the top goes into the trolley.
    tempArr.assign(allObjs.begin(), allObjs.begin() + (m - room));
    std::vector<Ref<GameObject>> taken(allObjs.begin() + (m - room), allObjs.end());
    sellObjs.insert(sellObjs.end(), taken.begin(), taken.end());
    BuildZone_Sell::Sell(taken);
    return tempArr;
}

Vec3 BuildZone_Railway::GetNextCollectPos() {
    // The list size serves as the new drop's index, starting at 0, so MoveToTarget has to call
    // this before it appends the drop.
    Vec3 place =
        CollectLogic::StackPlace(static_cast<int>(allCollectObjs.size()),
                                 Balance::TrolleyCapacity(UpgradeShop::Level(Upgrade::TrolleyCapacity)));
    if (GameObject* notice = m_FullNotice.Get()) {
        Vec3 s = notice->transform()->localScale();
        notice->transform()->SetLocalScale(Vec3(s.x, place.y, s.z));
    }
    tempSellPoint = Vec3(sellPoint.x, place.y, sellPoint.z);
    if (GameObject* pos = m_SellPos.Get()) pos->transform()->SetLocalPosition(tempSellPoint);
    return place;
}

void BuildZone_Railway::MoveToTarget(GameObject* go) {
    GameObject* parent = m_DropParent.Get();
    go->transform()->SetParent(parent ? parent->transform() : transform(), true);
    Vec3 place = GetNextCollectPos();
    // The flight is aimed at zero, not at the stacking place, which Arrived sets on landing. The
    // callback holds a Ref, so a landing after the zone is gone does nothing.
    if (DropObjBase* drop = go->GetComponent<DropObjBase>())
        drop->MoveToTargetCallback(Vec3::Zero(), kLoadFlySpeed,
                                   [self = Ref<BuildZone_Railway>(this), place](GameObject* d) {
                                       if (BuildZone_Railway* zone = self.Get()) zone->Arrived(d, place);
                                   });
    allCollectObjs.emplace_back(go);
}

void BuildZone_Railway::Arrived(GameObject* go, Vec3 place) {
    GameObject* parent = m_DropParent.Get();
    go->transform()->SetParent(parent ? parent->transform() : transform(), true);
    go->transform()->SetLocalPosition(place);
    go->SetActive(true);
    // Counts drops sent, not landed: with a capacity of 10, the first landing after the tenth was
    // sent starts the trip. Later landings repeat the call, which does nothing while a trip is
    // under way.
    if (static_cast<int>(allCollectObjs.size()) >=
        Balance::TrolleyCapacity(UpgradeShop::Level(Upgrade::TrolleyCapacity))) {
        if (GameObject* notice = m_FullNotice.Get()) notice->SetActive(true);
        if (RailwayTrolley* trolley = RailwayTrolley::Current()) trolley->StartMoveTrolley();
    }
}

void BuildZone_Railway::MoveComplete() {
    sellObjs.clear();
    for (Ref<GameObject>& d : allCollectObjs)
        if (GameObject* go = d.Get()) Destroy(go);
    allCollectObjs.clear();
    if (GameObject* notice = m_FullNotice.Get()) notice->SetActive(false);
}

}  // namespace hi
