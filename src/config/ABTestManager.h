#pragma once
// Turns the publisher SDK's two remote values into the game's three feature switches:
// gems and the trolley, the infinite-damage booster, and the early farm. Read once, when the
// SDK reports ready; the defaults hold until then.

#include "config/RemoteSwitches.h"
#include "events/SingletonMono.h"
#include "platform/scene/Component.h"

namespace hi {

class ABTestManager final : public SingletonMono<ABTestManager, SingletonRule::CreateLasting>,
                            public RemoteSwitches {
public:
    // Instance() creates it on first read, on an object of this name that survives scene loads.
    static constexpr const char* kSingletonName = "ABTestManager";

    void Awake() override;

    // Reads "GemAndTrolley" and "FarmSwitch" (default 0 each).
    void OnVelmoraReadyEvent();

    bool GetAB_GemAndTrolley_switch() const { return AB_GemAndTrolley_switch_bool; }
    bool GetAB_InfiniteDamage_switch() const { return AB_InfiniteDamage_switch_bool; }
    bool GetAB_Farm_switch() const { return AB_Farm_switch_bool; }
    // The island at which the farm unlocks: 4 with the farm switch on, else 20.
    int GetUnlockLevel_Farm() const override;

private:
    bool AB_InfiniteDamage_switch_bool = true;
    bool AB_GemAndTrolley_switch_bool = false;
    bool AB_Farm_switch_bool = false;
    Connection switchesRegistration;
};

}  // namespace hi
