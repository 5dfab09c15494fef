#pragma once
// One drop (fruit or gem): it jumps out of the cut plant, becomes collectable after 2 s,
// freezes 5 s after its second ground contact, and flies in an arc wherever it is sent.

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/tween/Tween.h"

namespace hi {

class Collider;
class Rigidbody;

class DropObjBase final : public Component {
public:
    // Seconds from the jump out of the plant until the drop can be collected.
    static constexpr float kCollectDelay = 2;

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;

    // Taken by the collector: out of physics for good.
    void Collected();
    // Flies (local position, arc height 4) to `pos` at `speed` units per second; destroyed on
    // arrival when `isScale`.
    void MoveToTarget(Vec3 pos, bool isScale, float speed);
    // As MoveToTarget, pausing any flight still running; `callback` gets the drop on arrival.
    void MoveToTargetCallback(Vec3 pos, float speed, std::function<void(GameObject*)> callback);

    void SetCollect() { isCanCollect = true; }
    void SetRigidbody();
    int GroundContacts() const { return CollisionGroundTimes; }

    bool isCanCollect = false;
    bool isCollected = false;

private:
    void Parabola(Vec3 start, Vec3 end, float height, float time, std::function<void()> callback);

    Ref<Rigidbody> m_Rigidbody;
    Ref<Collider> m_MeshCollider;
    int CollisionGroundTimes = 0;
    Tween tweener1, tweener2, tweener3;
};

}  // namespace hi
