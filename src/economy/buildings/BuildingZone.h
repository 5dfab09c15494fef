#pragma once
// Base of the building zones: trigger volumes on the Build layer that the car's body reacts to.

#include "events/BuildingWindows.h"
#include "platform/scene/Component.h"

namespace hi {

class BuildingZone : public Component {
public:
    // Entering: open the building's window (nothing for the base).
    virtual void OpenUpgradeUI() {}
    // Leaving the zone that opened a window: every window closes.
    virtual void CloseUpgradeUI() {
        if (BuildingWindows* ui = BuildingWindows::Current()) ui->CloseAllUI();
    }
};

}  // namespace hi
