/*
 * Swaps the block for a temporary explosion object on the first contact that counts, then destroys
 * the block.
 */
#include "world/props/PropTNT.h"

#include "config/ConstantDefine.h"
#include "economy/Balance.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "world/AutoDestroy.h"

namespace hi {

static const ComponentRegistration<PropTNT> kRegistration("PropTNT");

void PropTNT::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->layer() == LayerNumber(PhysicsLayer::Blade)) return;
    GameObject* self = gameObject();
    // A block already hidden by an earlier contact does not explode again.
    if (!self->activeInHierarchy()) return;
    self->SetActive(false);
    if (GameObject* effect = m_BombEffect.Get()) {
        // Placed under the block's parent, since a child of the now inactive block would not show.
        GameObject* bang =
            Instantiate(effect, transform()->position(), Quat::Identity(), transform()->parent());
        bang->SetActive(true);
        bang->AddComponent<AutoDestroy>()->time = 2;
    }
    Destroy(self, 2);
}

}  // namespace hi
