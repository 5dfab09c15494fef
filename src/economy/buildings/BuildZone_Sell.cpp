/*
 * Turns a load into a queue and works it off with one routine: each drop is sent towards the sell
 * point and paid for in the same step. LockSellRoutine marks the routine as running, so a second
 * one is not started beside it. A subclass can change the destination by overriding MoveToTarget
 * and still keep the queue and the payment.
 */
#include "economy/buildings/BuildZone_Sell.h"

#include "economy/Balance.h"
#include "economy/BoosterKinds.h"
#include "economy/BoosterManager.h"
#include "economy/DropObjBase.h"
#include "feedback/GameAudio.h"
#include "save/UserData.h"

namespace hi {

static const ComponentRegistration<BuildZone_Sell> kRegistration("BuildZone_Sell");

namespace {
constexpr float kSellInterval = 0.01f;
constexpr float kSellFlySpeed = 20;
}  // namespace

std::vector<Ref<GameObject>> BuildZone_Sell::Sell(const std::vector<Ref<GameObject>>& allObjs) {
    UserData::Instance().SellFruit();
    for (auto it = allObjs.rbegin(); it != allObjs.rend(); ++it) SellQueue.push_back(*it);
    // A load that comes while the routine runs is only appended; the running loop reaches it after
    // the drops already queued.
    if (!LockSellRoutine) StartRoutine("StartMove", StartMove());
    tempObjs.clear();
    return tempObjs;
}

void BuildZone_Sell::OnDisable() {
    while (!SellQueue.empty()) SellNext();
    // The stopped routine does not reach its own last line; left set, the flag would keep Sell
    // from starting a new one.
    LockSellRoutine = false;
}

void BuildZone_Sell::SellNext() {
    Ref<GameObject> next = SellQueue.front();
    SellQueue.pop_front();
    if (GameObject* go = next.Get()) MoveToTarget(go);
    // Paid as the drop leaves the queue; the flight that follows is only shown.
    UserData::Instance().AddGold(DropGold());
}

Routine BuildZone_Sell::StartMove() {
    LockSellRoutine = true;
    while (!SellQueue.empty()) {
        SellNext();
        GameAudio::Instance().SoldDrop();
        co_await WaitForSeconds(kSellInterval);
    }
    LockSellRoutine = false;
}

float BuildZone_Sell::DropGold() {
    float gold = Balance::DropGold(UserData::Instance().StageLevel());
    if (IsBoosterRunning(BoosterType::SellBooster)) gold *= SellBooster::kGoldFactor;
    return gold;
}

void BuildZone_Sell::MoveToTarget(GameObject* go) {
    GameObject* sellPos = m_SellPos.Get();
    go->transform()->SetParent(sellPos ? sellPos->transform() : transform(), true);
    if (DropObjBase* drop = go->GetComponent<DropObjBase>())
        drop->MoveToTarget(Vec3::Zero(), true, kSellFlySpeed);
}

}  // namespace hi
