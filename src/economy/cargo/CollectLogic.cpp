/*
 * Gathers drops into a stack on the car and hands the stack to a sell zone. Trigger enter and stay
 * both run the same check: a full car raises the notice, otherwise the drop is parented, sent
 * flying to the next free place and appended to the load. The length of the load is both the count
 * tested against capacity and the index of the next place. Separately, each physics step stretches
 * the trigger backwards by the distance recently driven; Start must have sized that history first.
 */
#include "economy/cargo/CollectLogic.h"

#include "config/ConstantDefine.h"
#include "economy/Balance.h"
#include "economy/BoosterManager.h"
#include "economy/DropObjBase.h"
#include "economy/buildings/BuildZone_Sell.h"
#include "economy/buildings/UpgradeShop.h"
#include "events/EventManager.h"
#include "feedback/GameAudio.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "save/UserData.h"

#include <algorithm>
#include <cmath>

namespace hi {

static const ComponentRegistration<CollectLogic> kRegistration("CollectLogic");

namespace {
constexpr float kCorner = 0.3f;
constexpr float kLayerHeight = 0.4f;
constexpr float kFlySpeed = 8;
// How far beyond the car's last path a drop may lie: its bounce off the plant and the blades'
// place at the nose.
constexpr float kReachMargin = 3;
// The reach changes in whole steps of this many units, not every physics step.
constexpr float kReachStep = 0.5f;
}  // namespace

void CollectLogic::Reflect(FieldVisitor& v) {
    v.Field("m_DropParent", m_DropParent);
    v.Field("m_FullNotice", m_FullNotice);
}

void CollectLogic::Awake() {
    RegisterInstance();
}

void CollectLogic::Start() {
    // Splits the authored box into its reach ahead of and behind the local origin, so the rear can
    // later move while the front stays put. With centre z 0.5 and size z 3, front is 2 and back is
    // 1.
    if (const BoxCollider* box = GetComponent<BoxCollider>()) {
        front = box->center().z + box->size().z / 2;
        back = authoredBack = box->size().z / 2 - box->center().z;
    }
    // One slot per physics step within the collect delay, rounded up; at least one, because the
    // slot index is taken modulo the size.
    const auto steps =
        static_cast<std::size_t>(std::ceil(DropObjBase::kCollectDelay / Time::fixedDeltaTime()));
    travelled.assign(std::max<std::size_t>(steps, 1), 0.0f);
}

void CollectLogic::FixedUpdate() {
    ReachBehind();
}

void CollectLogic::ReachBehind() {
    BoxCollider* box = GetComponent<BoxCollider>();
    if (!box || travelled.empty()) return;
    // Measures the parent when there is one, as the trigger may sit on a child of the moving
    // object.
    Transform* car = transform()->parent() ? transform()->parent() : transform();
    const Vec3 at = car->position();
    // Only ground movement counts, and the first step counts as 0 because there is no earlier
    // position to compare with.
    const float step = haveCarPos ? Vec3(at.x - lastCarPos.x, 0, at.z - lastCarPos.z).Magnitude() : 0.0f;
    lastCarPos = at;
    haveCarPos = true;
    // Running sum over a ring buffer: the new step goes in and the oldest, still held in this
    // slot, drops out. The sum must be updated before the slot is overwritten.
    travelledSum += step - travelled[nextStep];
    travelled[nextStep] = step;
    nextStep = (nextStep + 1) % travelled.size();
    // Rounds up to the next half unit: 4.2 driven plus the margin of 3 gives 7.2, so the trigger
    // reaches 7.5 behind.
    const float want =
        std::max(authoredBack, std::ceil((travelledSum + kReachMargin) / kReachStep) * kReachStep);
    // Less than half a reach step of change leaves the collider alone, so the box is not resized
    // every physics step.
    if (std::fabs(want - back) < kReachStep / 2) return;
    back = want;
    const Vec3 size = box->size(), centre = box->center();
    // Size and centre change together to hold the front face still: front 2 and back 7.5 give size
    // 9.5 and centre -2.75, and -2.75 + 4.75 is 2 again.
    box->SetSize(Vec3(size.x, size.y, front + back));
    box->SetCenter(Vec3(centre.x, centre.y, (front - back) / 2));
}

// Goes round the four corners, then up a layer: n = 5 is the second corner of the second layer,
// (0.3, 0.4, -0.3).
Vec3 CollectLogic::StackPlace(int n) {
    static constexpr float kX[4] = {-kCorner, kCorner, kCorner, -kCorner};
    static constexpr float kZ[4] = {-kCorner, -kCorner, kCorner, kCorner};
    return Vec3(kX[n % 4], kLayerHeight * static_cast<float>(n / 4), kZ[n % 4]);
}

Vec3 CollectLogic::StackPlace(int n, int capacity) {
    // Layers are rounded up. Up to 36 drops (9 layers) the full 0.4 spacing fits; 60 drops make 15
    // layers, spaced 3.2 / 14, about 0.23. The test for more than one layer avoids dividing by
    // zero.
    const int layers = (std::max(capacity, 1) + 3) / 4;
    const float spacing =
        layers > 1 ? std::min(kLayerHeight, kMaxStackHeight / static_cast<float>(layers - 1)) : kLayerHeight;
    Vec3 place = StackPlace(n);
    place.y = std::min(spacing * static_cast<float>(n / 4), kMaxStackHeight);
    return place;
}

// Must run before the new drop joins the list, since the list's size is the index of the free
// place. It also sets the notice's vertical scale to the height of that place.
Vec3 CollectLogic::GetNextCollectPos() {
    Vec3 place = StackPlace(static_cast<int>(allCollectObjs.size()),
                            Balance::CarCapacity(UpgradeShop::Level(Upgrade::CarCapacity)));
    if (GameObject* notice = m_FullNotice.Get()) {
        Transform* t = notice->transform();
        Vec3 s = t->localScale();
        t->SetLocalScale(Vec3(s.x, place.y, s.z));
    }
    return place;
}

// Not a pure query: while the capacity booster runs it also hides the notice. The comparison is >=
// because a load gathered under the booster can exceed the capacity once it ends.
bool CollectLogic::IsFull() {
    if (IsBoosterRunning(BoosterType::InfiniteCapacity)) {
        if (GameObject* notice = m_FullNotice.Get(); notice && notice->activeSelf()) notice->SetActive(false);
        return false;
    }
    return static_cast<int>(allCollectObjs.size()) >=
           Balance::CarCapacity(UpgradeShop::Level(Upgrade::CarCapacity));
}

void CollectLogic::CheckCollect(Collider& other) {
    GameObject* drop = other.gameObject();
    if (drop->layer() != LayerNumber(PhysicsLayer::Drop)) return;
    if (IsFull()) {
        GameObject* notice = m_FullNotice.Get();
        // The hidden notice marks the moment the car became full, so the event and sound fire once
        // and not on every step a drop stays in the trigger.
        if (notice && !notice->activeSelf()) {
            EventManager::Instance().Broadcast(EventDefine::Level_CollectFull, EventArgs::Empty());
            GameAudio::Instance().Play(GameSound::LoadFull);
        }
        if (notice) notice->SetActive(true);
        return;
    }
    DropObjBase* logic = drop->GetComponent<DropObjBase>();
    // A drop that is not collectable yet is merely passed over; the stay callback tries it again
    // on later steps.
    if (!logic || !logic->isCanCollect) return;
    logic->Collected();
    GameObject* parent = m_DropParent.Get();
    drop->transform()->SetParent(parent ? parent->transform() : transform(), true);
    logic->MoveToTarget(GetNextCollectPos(), false, kFlySpeed);
    drop->SetActive(true);
    allCollectObjs.emplace_back(drop);
}

void CollectLogic::Sell(BuildZone_Sell* buildingZone) {
    if (allCollectObjs.empty() || !buildingZone) return;
    if (!buildingZone->CanTakeGoods()) return;
    std::vector<Ref<GameObject>> stay = buildingZone->Sell(allCollectObjs);
    allCollectObjs = std::move(stay);
    // Hidden even if some drops came back; if the car is still full, the next drop touched shows
    // the notice again.
    if (GameObject* notice = m_FullNotice.Get()) notice->SetActive(false);
}

}  // namespace hi
