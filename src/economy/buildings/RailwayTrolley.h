#pragma once
// What the railway zone and the car's body ask of the rail trolley. The trolley's manager
// implements it and registers itself when it awakes; without one the trolley counts as closed
// and takes nothing.

namespace hi {

class RailwayTrolley {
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

    static RailwayTrolley* Current() { return current_; }
    static void Register(RailwayTrolley* trolley) { current_ = trolley; }
    static void Unregister(RailwayTrolley* trolley) {
        if (current_ == trolley) current_ = nullptr;
    }

    static bool IsOpen() { return current_ && current_->IsOpenTrolley(); }
    static bool CanSell() { return current_ && current_->IsCanSell(); }

private:
    static inline RailwayTrolley* current_ = nullptr;
};

}  // namespace hi
