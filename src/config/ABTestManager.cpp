/*
 * Turns two remote integers into feature switches when the ready event runs, and picks the farm's
 * unlock level from one of them.
 */
#include "config/ABTestManager.h"

#include "config/ConstantDefine.h"
#include "platform/log/Log.h"
#include "platform/sdk/PublisherSdk.h"

namespace hi {

static const ComponentRegistration<ABTestManager> kRegistration("ABTestManager");

void ABTestManager::Awake() {
    // The progress store reads the farm's unlock island through this.
    switchesRegistration = RemoteSwitches::Register(this);
}

void ABTestManager::OnVelmoraReadyEvent() {
    // One integer sets two switches: 0, also the fallback, leaves only infinite damage on, 1 turns
    // both on, 2 both off.
    int gemAndTrolley = PublisherSdk::Get().GetRemoteInt("GemAndTrolley", 0);
    AB_GemAndTrolley_switch_bool = gemAndTrolley == 1;
    AB_InfiniteDamage_switch_bool = gemAndTrolley != 2;
    AB_Farm_switch_bool = PublisherSdk::Get().GetRemoteInt("FarmSwitch", 0) == 1;
    Log::Info("GemAndTrolley == " + std::to_string(gemAndTrolley));
}

// Follows the switch at call time, so the result can change after the ready event.
int ABTestManager::GetUnlockLevel_Farm() const {
    return AB_Farm_switch_bool ? ConstantDefine::UnlockLevel_Farm_ABTest : ConstantDefine::UnlockLevel_Farm;
}

}  // namespace hi
