/*
 * Moves a drop from the ground onto the car and later off to a sell zone. Enter and stay contacts
 * both end in CheckCollect, which tests capacity, lets the drop shed its physics and sends it
 * flying to the next stack place. New drops are appended, so the size of the vector gives both the
 * load and the next place.
 */
#include "economy/CollectLogic.h"

#include "core/ConstantDefine.h"
#include "core/EventManager.h"
#include "core/GameAudio.h"
#include "core/UserData.h"
#include "economy/BoosterManager.h"
#include "economy/DropObjBase.h"
#include "economy/buildings/BuildZone_Sell.h"
#include "platform/physics/Collider.h"

namespace hi {

static const ComponentRegistration<CollectLogic> kRegistration("CollectLogic");

namespace {
constexpr float kCorner = 0.3f;
constexpr float kLayerHeight = 0.4f;
constexpr float kFlySpeed = 8;
}  // namespace

void CollectLogic::Reflect(FieldVisitor& v) {
    v.Field("m_DropParent", m_DropParent);
    v.Field("m_FullNotice", m_FullNotice);
}

void CollectLogic::Awake() {
    RegisterInstance();
}

// n counts from 0: place 5 is corner 1 of layer 1, at (0.3, 0.4, -0.3).
Vec3 CollectLogic::StackPlace(int n) {
    static constexpr float kX[4] = {-kCorner, kCorner, kCorner, -kCorner};
    static constexpr float kZ[4] = {-kCorner, -kCorner, kCorner, kCorner};
    return Vec3(kX[n % 4], kLayerHeight * static_cast<float>(n / 4), kZ[n % 4]);
}

Vec3 CollectLogic::GetNextCollectPos() {
    Vec3 place = StackPlace(static_cast<int>(allCollectObjs.size()));
    if (GameObject* notice = m_FullNotice.Get()) {
        Transform* t = notice->transform();
        Vec3 s = t->localScale();
        t->SetLocalScale(Vec3(s.x, place.y, s.z));
    }
    return place;
}

bool CollectLogic::IsFull() {
    // While the booster runs the load may outgrow the capacity; afterwards the car counts as full
    // until a sale brings it below.
    if (IsBoosterRunning(BoosterType::InfiniteCapacity)) {
        if (GameObject* notice = m_FullNotice.Get(); notice && notice->activeSelf()) notice->SetActive(false);
        return false;
    }
    return static_cast<int>(allCollectObjs.size()) >= UserData::Instance().CarCapacity();
}

void CollectLogic::CheckCollect(Collider& other) {
    GameObject* drop = other.gameObject();
    if (drop->layer() != ConstantDefine::FruitDrop) return;
    if (IsFull()) {
        GameObject* notice = m_FullNotice.Get();
        // Stay contacts repeat this branch, so the notice's active state serves as the latch that
        // keeps the event and sound from repeating.
        if (notice && !notice->activeSelf()) {
            EventManager::Instance().Broadcast(EventDefine::Level_CollectFull, EventArgs::Empty());
            GameAudio::Instance().Play(GameSound::LoadFull);
        }
        if (notice) notice->SetActive(true);
        return;
    }
    DropObjBase* logic = drop->GetComponent<DropObjBase>();
    if (!logic || !logic->isCanCollect) return;
    logic->Collected();
    GameObject* parent = m_DropParent.Get();
    drop->transform()->SetParent(parent ? parent->transform() : transform(), true);
    // Needs the new parent already set, as the flight starts from the local position, and the drop
    // not yet listed, or a stack place would be skipped.
    logic->MoveToTarget(GetNextCollectPos(), false, kFlySpeed);
    drop->SetActive(true);
    allCollectObjs.emplace_back(drop);
}

void CollectLogic::Sell(BuildZone_Sell* buildingZone) {
    if (allCollectObjs.empty() || !buildingZone) return;
    if (!buildingZone->CanTakeGoods()) return;
    std::vector<Ref<GameObject>> stay = buildingZone->Sell(allCollectObjs);
    allCollectObjs = std::move(stay);
    if (GameObject* notice = m_FullNotice.Get()) notice->SetActive(false);
}

}  // namespace hi
