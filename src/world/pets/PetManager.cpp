/*
 * Turns on pet objects that already sit in the scene, looked up by pet id. Activation subscribes
 * to unlock events and then shows the pets listed in the save data; a later unlock event shows a
 * single pet together with its effect. Nothing here switches a pet off again.
 */
#include "world/pets/PetManager.h"

#include "config/ABTestManager.h"
#include "platform/scene/Engine.h"
#include "save/UserData.h"
#include "world/AutoDestroy.h"
#include "world/car/PlayerLogic.h"

namespace hi {

static const ComponentRegistration<PetManager> kRegistration("PetManager");

void PetManager::Reflect(FieldVisitor& v) {
    v.Field("PetList", PetList);
    v.Field("m_UnlockEffect", m_UnlockEffect);
}

void PetManager::OnEnable() {
    unlockPetSub = EventManager::Instance().Subscribe(EventDefine::data_unlockPet,
                                                      CallBack::Bind<&PetManager::UnlockPet>(this));
    CreatePet();
}

void PetManager::OnDisable() {
    // Keeps unlock events from reaching a disabled manager.
    unlockPetSub.Reset();
}

void PetManager::CreatePet() {
    const ABTestManager* ab = ABTestManager::Instance();
    // A missing switch manager counts as the farm being off.
    if (!ab || !ab->GetAB_Farm_switch()) return;
    for (const PetInfo& info : UserData::Instance().mPetData().petInfos)
        if (info.id >= 0 && info.id < static_cast<int>(PetList.size()))
            if (GameObject* pet = PetList[info.id].Get()) pet->SetActive(true);
}

void PetManager::UnlockPet(const EventArgs& ps) {
    // A purchase shows its pet whatever the farm switch says.
    if (ps.empty() || !std::holds_alternative<int>(ps[0])) return;
    const int id = std::get<int>(ps[0]);
    // The id must have an entry in the save data and also index PetList: with 4 objects, only 0 to
    // 3 pass.
    if (!UserData::Instance().GetPetInfo(id) || id < 0 || id >= static_cast<int>(PetList.size())) return;
    const PlayerLogic* car = PlayerLogic::Instance();
    // With no car the spot becomes (0, 5, -5).
    const Vec3 spot = UnlockSpot(car ? car->GetPlayerPos() : Vec3::Zero());
    if (GameObject* pet = PetList[id].Get()) {
        pet->transform()->SetPosition(spot);
        pet->SetActive(true);
    }
    if (GameObject* effect = m_UnlockEffect.Get()) {
        GameObject* burst = Instantiate(effect, transform(), true);
        burst->transform()->SetPosition(spot);
        burst->transform()->SetLocalScale(Vec3::One());
        burst->SetActive(true);
        burst->AddComponent<AutoDestroy>();
    }
}

}  // namespace hi
