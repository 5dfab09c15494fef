/*
 * Takes a drop from physics to tweened flight. Start throws it upwards and arms the pickup delay;
 * ground contacts then lead to a delayed freeze, unless the drop is collected first. Collected
 * ends the physics phase for good. The flights all go through Parabola, which writes the local
 * position, so a target must be given in the space of the drop's current parent.
 */
#include "economy/DropObjBase.h"

#include <memory>

#include "feedback/GameAudio.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

namespace hi {

static const ComponentRegistration<DropObjBase> kRegistration("DropObjBase");

namespace {
constexpr float kJumpSpeed = 8;    // units per second, straight up
constexpr float kFreezeDelay = 5;  // seconds from the second ground contact
constexpr float kArcHeight = 4;
}  // namespace

void DropObjBase::Start() {
    m_Rigidbody = Ref<Rigidbody>(GetComponent<Rigidbody>());
    m_MeshCollider = Ref<Collider>(GetComponent<Collider>());
    if (Rigidbody* body = m_Rigidbody.Get()) body->SetVelocity(Vec3::Up() * kJumpSpeed);
    Invoke("SetCollect", kCollectDelay, [this] { SetCollect(); });
}

void DropObjBase::OnCollisionEnter(const Collision& collision) {
    if (isCollected || !collision.transform) return;
    Transform* parent = collision.transform->parent();
    // The ground is recognised by its parent's name alone, so renaming that object in the content
    // would keep drops from freezing.
    if (!parent || parent->gameObject()->name() != "Island Cell") return;
    CollisionGroundTimes += 1;
    // Equality rather than >=, so that further bounces don't schedule the freeze again.
    if (CollisionGroundTimes == 2) Invoke("SetRigidbody", kFreezeDelay, [this] { SetRigidbody(); });
}

void DropObjBase::SetRigidbody() {
    // The delayed call may arrive after the pickup, when the body has already been given up for
    // removal.
    if (isCollected) return;
    if (Rigidbody* body = m_Rigidbody.Get()) body->SetIsKinematic(true);
}

void DropObjBase::Collected() {
    gameObject()->SetActive(false);
    isCanCollect = false;
    isCollected = true;
    // Switched off first: the collector activates the drop again within this frame, and a
    // body or collider waiting for removal must not rejoin the physics world meanwhile.
    if (Rigidbody* body = m_Rigidbody.Get()) {
        body->SetEnabled(false);
        Destroy(body);
    }
    for (Collider* c : gameObject()->GetComponents<Collider>()) {
        c->SetEnabled(false);
        Destroy(c);
    }
    m_MeshCollider.Reset();
}

void DropObjBase::MoveToTarget(Vec3 pos, bool isScale, float speed) {
    Vec3 start = transform()->localPosition();
    float time = Distance(pos, start) / speed;
    Parabola(start, pos, kArcHeight, time, [this, isScale] {
        if (isScale)
            Destroy(gameObject());
        else
            GameAudio::Instance().Play(GameSound::DropStack);
    });
}

void DropObjBase::MoveToTargetCallback(Vec3 pos, float speed, std::function<void(GameObject*)> callback) {
    // Two running flights would both write the local position. Pausing comes before the start is
    // read, so the new arc begins where the old one stopped, its lift included.
    for (Tween* t : {&tweener1, &tweener2, &tweener3})
        if (t->IsPlaying()) t->Pause();
    Vec3 start = transform()->localPosition();
    float time = Distance(pos, start) / speed;
    Parabola(start, pos, kArcHeight, time, [this, callback = std::move(callback)] {
        if (callback) callback(gameObject());
    });
}

// Three tweens share one flight: tweener3 moves along the straight line for the whole time and
// adds h, which tweener2 raises and tweener1 lowers. For 12 units at speed 6 the flight takes 2 s;
// with height 4 the lift peaks after 1.33 s, two thirds of the way, and is back at 0 at the end.
void DropObjBase::Parabola(Vec3 start, Vec3 end, float height, float time, std::function<void()> callback) {
    tweener1.Reset();
    // The lift above the straight line: rises over the first two thirds, falls over the last.
    auto h = std::make_shared<float>(0.0f);
    // Shared pointers, since the tweens read and write these values after this call has returned.
    auto rise = std::make_shared<float>(0.0f);
    tweener2 = DoValue([rise] { return *rise; },
                       [h, rise, height](float v) {
                           *rise = v;
                           *h = Lerp(0.0f, height, v);
                       },
                       1.0f, 2 * time / 3)
                   .SetEase(Ease::OutSine)
                   .SetLink(this);
    // The fall is created only when the rise ends; started together, both would write h.
    tweener2.OnComplete([this, h, height, time] {
        tweener2.Reset();
        auto fall = std::make_shared<float>(0.0f);
        tweener1 = DoValue([fall] { return *fall; },
                           [h, fall, height](float v) {
                               *fall = v;
                               *h = height + (0 - height) * v;
                           },
                           1.0f, time / 3)
                       .SetEase(Ease::InSine)
                       .SetLink(this);
    });
    auto along = std::make_shared<float>(0.0f);
    Ref<Transform> self(transform());
    tweener3 = DoValue([along] { return *along; },
                       [self, along, h, start, end](float v) {
                           *along = v;
                           Transform* t = self.Get();
                           if (!t) return;
                           Vec3 p = start + (end - start) * Clamp01(v);
                           // The last step sets the end point exactly, whatever lift the fall
                           // tween has left at that moment.
                           if (v < 1)
                               p.y += *h;
                           else
                               p = end;
                           t->SetLocalPosition(p);
                       },
                       1.0f, time)
                   .SetEase(Ease::Linear)
                   .SetLink(this);
    tweener3.OnComplete(std::move(callback));
}

}  // namespace hi
