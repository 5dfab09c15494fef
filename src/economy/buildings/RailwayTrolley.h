#pragma once
// What the railway zone and the car's body ask of the rail trolley. The trolley's manager
// implements it and registers itself when it awakes, for as long as it lives; without one the
// trolley counts as closed and takes nothing.

#include "platform/scene/Service.h"

namespace hi {

class RailwayTrolley : public Service<RailwayTrolley> {
public:
    virtual ~RailwayTrolley() = default;

    // The player opened the trolley on this island.
    virtual bool IsOpenTrolley() const = 0;
    // Unlocked, open, standing at its start and not full: it takes goods now.
    virtual bool IsCanSell() const = 0;
    // The car left the railway zone: a trolley with anything aboard sets off.
    virtual void CarLeaveTrigger() = 0;
    // The trolley is full: it sets off.
    virtual void StartMoveTrolley() = 0;

    static bool IsOpen() { return Current() && Current()->IsOpenTrolley(); }
    static bool CanSell() { return Current() && Current()->IsCanSell(); }
};

}  // namespace hi
