/*
 * Switches a building between two objects, one for its unlocked and one for its locked look. The
 * choice is made in one place, run on Start and again on each UI_ChangeLevel event received while
 * the component is enabled. No unlock state is kept here: each run works the answer out anew.
 */
#include "economy/buildings/BuildUnLock.h"

#include "platform/scene/Engine.h"
#include "save/UserData.h"

namespace hi {

static const ComponentRegistration<BuildUnLock> kRegistration("BuildUnLock");

void BuildUnLock::Reflect(FieldVisitor& v) {
    v.Field("m_BuildType", m_BuildType);
    v.Field("m_UnlcokBuild", m_UnlcokBuild);
    v.Field("m_LcokBuild", m_LcokBuild);
}

void BuildUnLock::OnEnable() {
    changeLevelSub = EventManager::Instance().Subscribe(EventDefine::UI_ChangeLevel,
                                                        CallBack::Bind<&BuildUnLock::ChangeLevel>(this));
}

void BuildUnLock::OnDisable() {
    changeLevelSub.Reset();
}

void BuildUnLock::Start() {
    ShowBuild();
}

bool BuildUnLock::IsUnlocked(BuildType kind) {
    const UserData& data = UserData::Instance();
    switch (kind) {
        case BuildType::Shop:
            return data.IsUnlockShop();
        case BuildType::Farm:
            return data.IsUnlockFarm();
        case BuildType::Factory:
            return data.IsUnlockFactory();
        case BuildType::Railway:
            return false;
    }
    return false;
}

// Both objects get opposite states from one answer; a reference left unset is skipped.
void BuildUnLock::ShowBuild() {
    const bool unlocked = IsUnlocked(m_BuildType);
    if (GameObject* open = m_UnlcokBuild.Get()) open->SetActive(unlocked);
    if (GameObject* locked = m_LcokBuild.Get()) locked->SetActive(!unlocked);
}

}  // namespace hi
