#include "economy/cargo/CarBodyCollider.h"

#include "config/ConstantDefine.h"
#include "economy/Balance.h"
#include "economy/buildings/BuildZone_Railway.h"
#include "economy/buildings/RailwayTrolley.h"
#include "economy/cargo/CollectLogic.h"
#include "platform/physics/Collider.h"

#include <algorithm>

namespace hi {

static const ComponentRegistration<CarBodyCollider> kRegistration("CarBodyCollider");

namespace {
BuildingZone* ZoneOf(Collider& other) {
    if (other.gameObject()->layer() != LayerNumber(PhysicsLayer::BuildZone)) return nullptr;
    return other.gameObject()->GetComponent<BuildingZone>();
}
}  // namespace

void CarBodyCollider::FixedUpdate() {
    // Runs before the step's physics: the movement of the step before is known by now.
    const Vec3 at = transform()->position();
    lastStep = Vec3(at.x - stepStart.x, 0, at.z - stepStart.z).Magnitude();
    stepStart = at;
}

void CarBodyCollider::OnTriggerEnter(Collider& other) {
    TouchBuild(other);
}

void CarBodyCollider::OpenWhenStopped(BuildingZone* zone) {
    const Vec3 at = transform()->position();
    const float moved = std::max(lastStep, Vec3(at.x - stepStart.x, 0, at.z - stepStart.z).Magnitude());
    if (moved >= kStoppedStep) {
        waitingZone = Ref<BuildingZone>(zone);
        return;
    }
    waitingZone.Reset();
    zone->OpenUpgradeUI();
    curBuildingZone = Ref<BuildingZone>(zone);
}

void CarBodyCollider::TouchBuild(Collider& other) {
    BuildingZone* zone = ZoneOf(other);
    if (!zone) return;
    if (auto* sell = dynamic_cast<BuildZone_Sell*>(zone)) {
        if (CollectLogic* load = CollectLogic::Instance()) load->Sell(sell);
        // Selling opens no window; drops taken while standing in the zone wait for the next
        // entry. A closed trolley's zone goes on to offer opening it.
        if (!dynamic_cast<BuildZone_Railway*>(zone) || RailwayTrolley::IsOpen()) return;
    }
    OpenWhenStopped(zone);
}

void CarBodyCollider::OnTriggerStay(Collider& other) {
    BuildingZone* zone = ZoneOf(other);
    if (zone && zone == waitingZone.Get()) OpenWhenStopped(zone);
    // Only the trolley takes goods while the car stands still: it may come back, or room may
    // free up, while the car waits in its zone.
    auto* railway = dynamic_cast<BuildZone_Railway*>(zone);
    if (railway && RailwayTrolley::CanSell())
        if (CollectLogic* load = CollectLogic::Instance()) load->Sell(railway);
}

void CarBodyCollider::OnTriggerExit(Collider& other) {
    BuildingZone* zone = ZoneOf(other);
    if (!zone) return;
    if (zone == waitingZone.Get()) waitingZone.Reset();
    if (zone == curBuildingZone.Get()) {
        zone->CloseUpgradeUI();
        curBuildingZone.Reset();
    }
    if (dynamic_cast<BuildZone_Railway*>(zone))
        if (RailwayTrolley* trolley = RailwayTrolley::Current()) trolley->CarLeaveTrigger();
}

}  // namespace hi
