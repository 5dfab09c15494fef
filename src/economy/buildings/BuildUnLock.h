#pragma once
// Shows a building locked or unlocked, as the player's saved unlocks say; refreshed on its
// first frame and after every travel to another island.

#include "events/BuildType.h"
#include "events/EventManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hi {

class BuildUnLock final : public Component {
public:
    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void ShowBuild();
    // Whether `kind` is unlocked in the player's progress (never, for the railway: the trolley
    // keeps its own lock).
    static bool IsUnlocked(BuildType kind);

    BuildType m_BuildType = BuildType::Shop;
    Ref<GameObject> m_UnlcokBuild;
    Ref<GameObject> m_LcokBuild;

private:
    void ChangeLevel(const EventArgs&) { ShowBuild(); }

    Subscription changeLevelSub;
};

}  // namespace hi
