/*
 * Starts a single half-second countdown on the first contact that is not a blade, then grants the
 * levels, passes the resulting level to the car and hides the block.
 */
#include "world/props/PropStrengthen.h"

#include "config/ConstantDefine.h"
#include "economy/Balance.h"
#include "economy/buildings/UpgradeShop.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "save/UserData.h"
#include "world/car/PlayerLogic.h"

namespace hi {

static const ComponentRegistration<PropStrengthen> kRegistration("PropStrengthen");

void PropStrengthen::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->layer() == LayerNumber(PhysicsLayer::Blade) || isTrigger) return;
    Invoke("DelayShowEfect", 0.5f, [this] { DelayShowEfect(); });
    // Set at the contact, not after the delay: a second collider entering within the 0.5 s would
    // otherwise grant another 3 levels.
    isTrigger = true;
}

void PropStrengthen::DelayShowEfect() {
    UserData& data = UserData::Instance();
    data.AddBladeCountForRun(3);
    Log::Info("UserData.Instance.Blade_CountLevel = " +
              std::to_string(UpgradeShop::Level(Upgrade::BladeCount)));
    if (PlayerLogic* player = PlayerLogic::Instance())
        player->PropTest(UpgradeShop::Level(Upgrade::BladeCount));
    gameObject()->SetActive(false);
}

}  // namespace hi
