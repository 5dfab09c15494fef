/*
 * Turns trigger contacts on the Build layer into zone actions: entering a sell zone hands over the
 * load at once, while entering another building zone opens its window and remembers the zone so
 * that the exit can close it.
 */
#include "economy/CarBodyCollider.h"

#include "core/ConstantDefine.h"
#include "economy/BuildZone_Sell.h"
#include "economy/CollectLogic.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace hi {

static const ComponentRegistration<CarBodyCollider> kRegistration("CarBodyCollider");

void CarBodyCollider::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->layer() == ConstantDefine::Build) TouchBuild(other);
}

void CarBodyCollider::TouchBuild(Collider& other) {
    BuildingZone* zone = other.gameObject()->GetComponent<BuildingZone>();
    if (!zone) return;
    if (auto* sell = dynamic_cast<BuildZone_Sell*>(zone)) {
        // Selling opens no window; drops taken while standing in the zone wait for the next entry.
        if (CollectLogic* load = CollectLogic::Instance()) load->Sell(sell);
        return;
    }
    zone->OpenUpgradeUI();
    curBuildingZone = Ref<BuildingZone>(zone);
}

void CarBodyCollider::OnTriggerExit(Collider& other) {
    if (other.gameObject()->layer() != ConstantDefine::Build) return;
    BuildingZone* zone = other.gameObject()->GetComponent<BuildingZone>();
    // Closes for the remembered zone only: a sell zone is never remembered, and leaving an earlier
    // zone after entering another does not touch the newer one.
    if (zone && zone == curBuildingZone.Get()) {
        zone->CloseUpgradeUI();
        curBuildingZone.Reset();
    }
}

}  // namespace hi
