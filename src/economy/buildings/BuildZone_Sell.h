#pragma once
// The sell building's zone: takes the whole load, sends it drop by drop (top of the stack
// first, one every 0.01 s) to the sell point and pays gold for each drop as it leaves.

#include <deque>
#include <vector>

#include "economy/buildings/BuildingZone.h"
#include "platform/scene/GameObject.h"

namespace hi {

class BuildZone_Sell : public BuildingZone {
public:
    void Reflect(FieldVisitor& v) override { v.Field("m_SellPos", m_SellPos); }
    // A zone hidden while it sells (the railway on an island without the trolley) loses its
    // routine: the drops still queued are sent and paid at once, so no sale stays half done
    // and the zone takes the next load.
    void OnDisable() override;

    // Takes `allObjs` (bottom of the stack first); returns the drops that stay on the car.
    virtual std::vector<Ref<GameObject>> Sell(const std::vector<Ref<GameObject>>& allObjs);
    // Whether the zone takes goods now (always, for the sell building).
    virtual bool CanTakeGoods() const { return true; }
    // Sends one drop on its way.
    virtual void MoveToTarget(GameObject* go);
    // Gold paid for one sold drop on the current island, with the sell booster's bonus.
    static float DropGold();

    bool IsSelling() const { return LockSellRoutine; }
    std::size_t Queued() const { return SellQueue.size(); }

    Ref<GameObject> m_SellPos;

private:
    Routine StartMove();
    // Sends the next queued drop on its way and pays for it.
    void SellNext();

    std::deque<Ref<GameObject>> SellQueue;
    std::vector<Ref<GameObject>> tempObjs;
    bool LockSellRoutine = false;
};

}  // namespace hi
