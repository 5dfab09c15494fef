#pragma once
// The car's collector and load: takes collectable drops that touch its trigger while the
// load is below capacity, stacks them on the car's back, shows the full notice and hands the
// load to a sell zone.

#include <vector>

#include "events/SingletonMono.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace hi {

class BuildZone_Sell;

class CollectLogic final : public SingletonMono<CollectLogic, SingletonRule::SelfRegistered> {
public:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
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
    // The same in a stack made for `capacity` drops, kept within kMaxStackHeight so that a
    // big load stays on screen, clear of the camera: the layers of a large capacity draw
    // closer, and drops past the capacity (the no-limit booster) pile on at the top.
    static Vec3 StackPlace(int n, int capacity);
    static constexpr float kMaxStackHeight = 3.2f;

    Ref<GameObject> m_DropParent;
    Ref<GameObject> m_FullNotice;

private:
    // A drop becomes collectable a while after its plant is cut, when a fast car is well past
    // it: the trigger reaches back along the way the car came in that time (at least as far
    // as it was authored), so no trail of drops is left behind the car at any speed.
    void ReachBehind();
    void CheckCollect(Collider& other);
    Vec3 GetNextCollectPos();

    std::vector<Ref<GameObject>> allCollectObjs;
    // The trigger's authored reach ahead of and behind the car's centre (local z).
    float front = 0, authoredBack = 0, back = 0;
    // The distance the car drove in each of the last physics steps (a drop's collect delay).
    std::vector<float> travelled;
    std::size_t nextStep = 0;
    float travelledSum = 0;
    Vec3 lastCarPos{};
    bool haveCarPos = false;
};

}  // namespace hi
