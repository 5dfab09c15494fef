#include "world/car/SawLogic.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "world/car/PlayerMoveCtrl.h"
#include "world/field/PlantLogic.h"

namespace hi {

static const ComponentRegistration<SawLogic> kRegistration("SawLogic");

void SawLogic::OnTriggerEnter(Collider& other) {
    PlantLogic* plant = other.gameObject()->GetComponent<PlantLogic>();
    if (!plant) return;
    curMaxHarvestIndex = plant->GetConfigIndex();
    if (std::find(SawHarvesting.begin(), SawHarvesting.end(), this) == SawHarvesting.end())
        SawHarvesting.push_back(this);
    if (PlayerMoveCtrl* move = PlayerMoveCtrl::Instance()) move->StartHarvest(GetMaxHarvestIndex());
    curTime = 0;
}

int SawLogic::GetMaxHarvestIndex() {
    int best = 1;
    for (SawLogic* s : SawHarvesting) best = std::max(best, s->curMaxHarvestIndex);
    return best;
}

void SawLogic::Update() {
    curTime += Time::deltaTime();
    PlayerMoveCtrl* move = PlayerMoveCtrl::Instance();
    interval = (move && move->harvestSpeed >= 100) ? 0.7f : 1.0f;
    if (curTime < interval) return;
    curTime = 0;
    auto it = std::find(SawHarvesting.begin(), SawHarvesting.end(), this);
    if (it != SawHarvesting.end()) SawHarvesting.erase(it);
    if (!move) return;
    move->UpdateHarvest(GetMaxHarvestIndex());
    if (SawHarvesting.empty()) move->OverHarvest();
}

void SawLogic::OnDisable() {
    // A blade set switched off by an upgrade while holding would otherwise hold the car at
    // harvest speed for good: no update of its own ever ends its hold.
    auto it = std::find(SawHarvesting.begin(), SawHarvesting.end(), this);
    if (it == SawHarvesting.end()) return;
    SawHarvesting.erase(it);
    curTime = 0;
    if (PlayerMoveCtrl* move = PlayerMoveCtrl::Instance()) {
        move->UpdateHarvest(GetMaxHarvestIndex());
        if (SawHarvesting.empty()) move->OverHarvest();
    }
}

void SawLogic::OnDestroy() {
    // The shared list outlives blades (and engines, in tests): never leave a dangling entry.
    auto it = std::find(SawHarvesting.begin(), SawHarvesting.end(), this);
    if (it != SawHarvesting.end()) SawHarvesting.erase(it);
}

}  // namespace hi
