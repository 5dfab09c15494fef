/*
 * Turns game events into what is seen on the car: the blade set, a short upgrade effect and the
 * next-island notice. Start subscribes to the events and shows the saved blade set. Each upgrade
 * event then plays the effect, but only the blade-count one also changes the blades. The notice
 * goes on with the third star and off when the island changes.
 */
#include "world/car/PlayerLogic.h"

#include <algorithm>

#include "economy/buildings/UpgradeShop.h"
#include "platform/scene/Engine.h"
#include "save/UserData.h"
#include "world/AutoDestroy.h"

namespace hi {

static const ComponentRegistration<PlayerLogic> kRegistration("PlayerLogic");

void PlayerLogic::Reflect(FieldVisitor& v) {
    v.Field("m_UpgradeEffect", m_UpgradeEffect);
    v.Field("m_SawLevelParent", m_SawLevelParent);
    v.Field("m_NextLevelNotice", m_NextLevelNotice);
}

void PlayerLogic::Awake() {
    RegisterInstance();
}

void PlayerLogic::Subscribe() {
    EventManager& bus = EventManager::Instance();
    auto hook = [&](EventDefine e, const CallBack& cb) { subscriptions.push_back(bus.Subscribe(e, cb)); };
    // The event for each upgrade is looked up in its upgrade row, so this list names kinds and not
    // event ids.
    auto upgraded = [&](Upgrade kind, const CallBack& cb) { hook(UpgradeRowOf(kind).event, cb); };
    upgraded(Upgrade::BladeCount, CallBack::Bind<&PlayerLogic::UpgradeAddCountBlade>(this));
    upgraded(Upgrade::BladeSpin, CallBack::Bind<&PlayerLogic::UpgradeRotateSpeed>(this));
    upgraded(Upgrade::BladeSize, CallBack::Bind<&PlayerLogic::UpgradeSize>(this));
    upgraded(Upgrade::CarCapacity, CallBack::Bind<&PlayerLogic::UpgradeCar>(this));
    upgraded(Upgrade::CarSpeed, CallBack::Bind<&PlayerLogic::UpgradeCar>(this));
    hook(EventDefine::Level_unlockStar, CallBack::Bind<&PlayerLogic::UpdateStar>(this));
    hook(EventDefine::UI_ChangeLevel, CallBack::Bind<&PlayerLogic::ChangeLevel>(this));
}

void PlayerLogic::Start() {
    // Subscribed for the car's whole life, also while it is inactive; the subscriptions go
    // with the component, so the bus never calls a destroyed car.
    Subscribe();
    ShowSaw();
    if (GameObject* notice = m_NextLevelNotice.Get()) notice->SetActive(false);
}

void PlayerLogic::Update() {
    GameObject* notice = m_NextLevelNotice.Get();
    // While visible, the notice is turned towards the world origin each frame, since the car keeps
    // moving.
    if (notice && notice->activeSelf()) notice->transform()->LookAt(Vec3::Zero(), Vec3::Up());
}

void PlayerLogic::ShowSawLevel(int level) {
    GameObject* parent = m_SawLevelParent.Get();
    if (!parent) return;
    // A negative level, as ShowSaw passes, means the saved one. The blade-count event must
    // therefore be sent after the new level is stored.
    if (level < 0) level = UpgradeShop::Level(Upgrade::BladeCount);
    Transform* t = parent->transform();
    // Levels beyond the last set keep showing the last: with 5 children, level 7 gives 5 and
    // lights child 4. Level 0 lights none.
    int shown = std::min(t->childCount(), level);
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(i + 1 == shown);
}

void PlayerLogic::PropTest(int level) {
    // Changes only what is shown; the saved blade count stays, and the next ShowSaw returns to it.
    ShowEffectAddCountBlade();
    ShowSawLevel(level);
}

void PlayerLogic::ShowEffectAddCountBlade() {
    GameObject* model = m_UpgradeEffect.Get();
    if (!model) return;
    Transform* mt = model->transform();
    // Each upgrade plays on a fresh copy, so quick purchases overlap without cutting each other
    // short. The model stays untouched as the template, and AutoDestroy removes the copy after its
    // default 2 seconds.
    GameObject* copy = Instantiate(model, mt->parent());
    copy->transform()->SetLocalPosition(mt->localPosition());
    copy->SetActive(true);
    copy->AddComponent<AutoDestroy>();
}

void PlayerLogic::UpgradeAddCountBlade(const EventArgs&) {
    ShowEffectAddCountBlade();
    ShowSaw();
}

void PlayerLogic::UpdateStar(const EventArgs& ps) {
    if (ps.empty()) return;
    // get_if yields null for an argument of another type, which is then ignored. Stars 1 and 2
    // leave the notice as it is.
    const int* star = std::get_if<int>(&ps[0]);
    if (star && *star == 3)
        if (GameObject* notice = m_NextLevelNotice.Get()) notice->SetActive(true);
}

void PlayerLogic::ChangeLevel(const EventArgs&) {
    if (GameObject* notice = m_NextLevelNotice.Get()) notice->SetActive(false);
}

}  // namespace hi
