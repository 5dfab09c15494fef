#pragma once
// The car's collector and load: takes collectable drops that touch its trigger while the
// load is below capacity, stacks them on the car's back, shows the full notice and hands the
// load to a sell zone.

#include <vector>

#include "core/SingletonMono.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace hi {

class BuildZone_Sell;

class CollectLogic final : public SingletonMono<CollectLogic, SingletonRule::SelfRegistered> {
public:
    void Awake() override;
    void OnTriggerEnter(Collider& other) override { CheckCollect(other); }
    void OnTriggerStay(Collider& other) override { CheckCollect(other); }
    void Reflect(FieldVisitor& v) override;

    // The live load, bottom of the stack first.
    std::vector<Ref<GameObject>>& GetAllCollectObjs() { return allCollectObjs; }
    // Hands the load to a sell zone; the drops it gives back stay on the car.
    void Sell(BuildZone_Sell* buildingZone);
    bool IsFull();
    // Stack place n: four drops to a 0.6 × 0.6 layer, layers 0.4 apart.
    static Vec3 StackPlace(int n);

    Ref<GameObject> m_DropParent;
    Ref<GameObject> m_FullNotice;

private:
    void CheckCollect(Collider& other);
    Vec3 GetNextCollectPos();

    std::vector<Ref<GameObject>> allCollectObjs;
};

}  // namespace hi
