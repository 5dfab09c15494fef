#pragma once
// The railway zone: a sell zone that loads the trolley instead of the sell point. It takes as
// much of the car's load as the trolley has room for (top of the stack first), pays each drop
// as the sell building does, and stacks the drops in the trolley; a full trolley sets off.

#include <vector>

#include "economy/buildings/BuildZone_Sell.h"

namespace hi {

class BuildZone_Railway final : public BuildZone_Sell {
public:
    void Reflect(FieldVisitor& v) override;
    void Start() override;

    // While the trolley is closed: its window, which offers to open it.
    void OpenUpgradeUI() override;
    std::vector<Ref<GameObject>> Sell(const std::vector<Ref<GameObject>>& allObjs) override;
    bool CanTakeGoods() const override;
    void MoveToTarget(GameObject* go) override;

    bool IsTrolleyCapacityFull() const;
    // The trip ended: the trolley's load is gone.
    void MoveComplete();
    // Drops accepted for the current trip.
    const std::vector<Ref<GameObject>>& SellObjs() const { return sellObjs; }
    const std::vector<Ref<GameObject>>& LoadedObjs() const { return allCollectObjs; }

    Ref<GameObject> m_DropParent;
    Ref<GameObject> m_FullNotice;

private:
    Vec3 GetNextCollectPos();
    void Arrived(GameObject* go, Vec3 place);

    std::vector<Ref<GameObject>> sellObjs;
    std::vector<Ref<GameObject>> allCollectObjs;
    std::vector<Ref<GameObject>> tempArr;
    Vec3 sellPoint{};
    Vec3 tempSellPoint{};
};

}  // namespace hi
