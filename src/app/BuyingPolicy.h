#pragma once
// What the autopilot buys with its gold: the cheapest upgrade that still does something for the
// car, as a careful player buys. Car speed stops helping at its top speed, blade spin and size
// once the toughest plant kind is cut at the car's full speed; blade count and the capacities
// stop at their maximum. The trolley's rows count once the trolley is owned. With gems it buys
// the cheapest car skin or pet on sale, keeping the 10 gems that open the trolley.

#include <optional>

#include "economy/Upgrades.h"

namespace hi {

class BuyingPolicy {
public:
    // The upgrade to buy next with the gold at hand, if any.
    static std::optional<Upgrade> NextUpgrade();
    // The same, whether or not the gold pays for it: none when nothing is left worth buying.
    static std::optional<Upgrade> CheapestUseful();
    // The cheapest car skin or pet the gems buy now, by id, or -1.
    static int AffordableSkin();
    static int AffordablePet();
    // Something the gold or the gems buy now: an upgrade worth having, a skin or a pet.
    static bool AnythingAffordable();

private:
    static bool Useful(const UpgradeRow& row);
};

}  // namespace hi
