#include "economy/buildings/TrolleyManager.h"

#include <algorithm>

#include "config/ABTestManager.h"
#include "economy/Balance.h"
#include "economy/buildings/BuildZone_Railway.h"
#include "economy/buildings/UpgradeShop.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "save/UserData.h"

namespace hi {

static const ComponentRegistration<TrolleyManager> kRegistration("TrolleyManager");

namespace {
// How long the trolley waits at the end of its rail before it is back at its start.
constexpr float kResetDelay = 0.5f;
constexpr float kTurnSeconds = 0.2f;
}  // namespace

void TrolleyManager::Reflect(FieldVisitor& v) {
    v.Field("buildZone_Railway", buildZone_Railway);
    v.Field("m_TrolleyBody", m_TrolleyBody);
    v.Field("m_TrolleyRoot", m_TrolleyRoot);
    v.Field("m_TrolleyLock", m_TrolleyLock);
    v.Field("trolleySellPathObjs", trolleySellPathObjs);
}

void TrolleyManager::Awake() {
    RegisterInstance();
    trolleyRegistration = RailwayTrolley::Register(this);
}

void TrolleyManager::OnEnable() {
    changeLevelSub = EventManager::Instance().Subscribe(EventDefine::UI_ChangeLevel,
                                                        CallBack::Bind<&TrolleyManager::ChangeLevel>(this));
}

void TrolleyManager::OnDisable() {
    changeLevelSub.Reset();
}

void TrolleyManager::Start() {
    isMove = false;
    isOpenTrolley = false;
    isUnlockTrolley = false;
    InitSellPath();
    ShowUnlcokTrolley();
    ShowOpenTrolley();
}

// Unset points are skipped, so the path may be shorter than the field's list. Positions are copied
// here; moving a point later does not change the rail.
void TrolleyManager::InitSellPath() {
    trolleySellPaths.clear();
    for (const Ref<GameObject>& point : trolleySellPathObjs)
        if (GameObject* go = point.Get()) trolleySellPaths.push_back(go->transform()->localPosition());
}

// Without an ABTestManager the trolley counts as locked.
void TrolleyManager::ShowUnlcokTrolley() {
    const ABTestManager* ab = ABTestManager::Instance();
    isUnlockTrolley = UserData::Instance().StageLevel() >= 2 && ab && ab->GetAB_GemAndTrolley_switch();
    if (GameObject* root = m_TrolleyRoot.Get()) root->SetActive(isUnlockTrolley);
}

void TrolleyManager::ShowOpenTrolley() {
    if (GameObject* lock = m_TrolleyLock.Get()) lock->SetActive(!isOpenTrolley);
    if (GameObject* body = m_TrolleyBody.Get()) body->SetActive(isOpenTrolley);
}

void TrolleyManager::ChangeLevel(const EventArgs&) {
    // A trip under way goes on and resets as usual; the body stays hidden until reopened.
    ShowUnlcokTrolley();
    isOpenTrolley = false;
    ShowOpenTrolley();
}

void TrolleyManager::OpenTrolley() {
    isOpenTrolley = true;
    ShowOpenTrolley();
}

bool TrolleyManager::IsCanSell() const {
    const BuildZone_Railway* zone = buildZone_Railway.Get();
    return isUnlockTrolley && isOpenTrolley && !isMove && zone && !zone->IsTrolleyCapacityFull();
}

void TrolleyManager::CarLeaveTrigger() {
    // The open flag is not asked: a load left aboard by an island change leaves with the car.
    if (const BuildZone_Railway* zone = buildZone_Railway.Get(); zone && !zone->SellObjs().empty())
        StartMoveTrolley();
}

float TrolleyManager::TripDuration(int speedLevel) {
    return Balance::TrolleyTrip(speedLevel);
}

void TrolleyManager::StartMoveTrolley() {
    if (isMove) return;
    GameObject* body = m_TrolleyBody.Get();
    if (!body) {
        // Nothing to carry the load along the rail: it is gone as at the rail's end, and the
        // trolley stays ready rather than on a trip that never ends.
        if (BuildZone_Railway* zone = buildZone_Railway.Get()) zone->MoveComplete();
        return;
    }
    isMove = true;
    ++trips;
    const float duration = TripDuration(UpgradeShop::Level(Upgrade::TrolleySpeed));
    waypointCount = 0;
    Ref<TrolleyManager> self(this);
    trip = DoLocalPath(body->transform(), trolleySellPaths, duration)
               .SetEase(Ease::Linear)
               .SetLink(this)
               .OnWaypoint([self](int) {
                   if (TrolleyManager* t = self.Get()) t->ReachWaypoint();
               })
               .OnComplete([self] {
                   if (TrolleyManager* t = self.Get()) t->MoveComplete();
               });
}

// The count is also the index of the point ahead: with four points, the second call turns the body
// toward index 2 and the fourth returns, as none is left. Points are local to the body's parent,
// so they are converted to world space for the turn.
void TrolleyManager::ReachWaypoint() {
    // Our own count of reached points, not the index the tween reports.
    ++waypointCount;
    if (waypointCount >= static_cast<int>(trolleySellPaths.size())) return;
    GameObject* body = m_TrolleyBody.Get();
    if (!body) return;
    Transform* parent = body->transform()->parent();
    const Vec3 local = trolleySellPaths[waypointCount];
    DoLookAt(body->transform(), parent ? parent->TransformPoint(local) : local, kTurnSeconds);
}

void TrolleyManager::MoveComplete() {
    if (BuildZone_Railway* zone = buildZone_Railway.Get()) zone->MoveComplete();
    Invoke("ResetTrolley", kResetDelay, [this] { ResetTrolley(); });
}

// Tweens go first, or a turn still running could overwrite the rest pose set below. isMove is
// cleared last, so the trolley takes goods again only once it stands at its start.
void TrolleyManager::ResetTrolley() {
    if (GameObject* body = m_TrolleyBody.Get()) {
        Tweens::KillAll(body);
        body->transform()->SetLocalPosition(Vec3::Zero());
        body->transform()->SetLocalEulerAngles(trolleyLocalEulerAngles);
    }
    isMove = false;
}

}  // namespace hi
