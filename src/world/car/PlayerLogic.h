#pragma once
// The car's root: shows the blade set of the blade-count level, plays the upgrade effect on
// every upgrade, reports the car's position and shows the next-island notice at 3 stars.

#include <vector>

#include "events/EventManager.h"
#include "events/SingletonMono.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace hi {

class PlayerLogic final : public SingletonMono<PlayerLogic, SingletonRule::SelfRegistered> {
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    void Reflect(FieldVisitor& v) override;

    Vec3 GetPlayerPos() const { return transform()->position(); }
    // Plays the upgrade effect and shows the blade set of `level`.
    void PropTest(int level);

    Ref<GameObject> m_UpgradeEffect;
    Ref<GameObject> m_SawLevelParent;
    Ref<GameObject> m_NextLevelNotice;

private:
    void Subscribe();
    void ShowSaw() { ShowSawLevel(-1); }
    void ShowSawLevel(int level);
    void ShowEffectAddCountBlade();
    void UpgradeAddCountBlade(const EventArgs&);
    void UpgradeRotateSpeed(const EventArgs&) { ShowEffectAddCountBlade(); }
    void UpgradeSize(const EventArgs&) { ShowEffectAddCountBlade(); }
    void UpgradeCar(const EventArgs&) { ShowEffectAddCountBlade(); }
    void UpdateStar(const EventArgs& ps);
    void ChangeLevel(const EventArgs&);

    std::vector<Subscription> subscriptions;
};

}  // namespace hi
