/*
 * Answers a contact by hiding the block, starting a copy of the explosion and removing both after
 * a delay of 2.
 */
#include "world/props/PropTNT.h"

#include "core/ConstantDefine.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "world/AutoDestroy.h"

namespace hi {

static const ComponentRegistration<PropTNT> kRegistration("PropTNT");

void PropTNT::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->layer() == ConstantDefine::Saw) return;
    GameObject* self = gameObject();
    if (!self->activeInHierarchy()) return;
    self->SetActive(false);
    if (GameObject* effect = m_BombEffect.Get()) {
        // The copy goes under the block's parent, since a child of the block would be hidden along
        // with it.
        GameObject* bang =
            Instantiate(effect, transform()->position(), Quat::Identity(), transform()->parent());
        bang->SetActive(true);
        bang->AddComponent<AutoDestroy>()->time = 2;
    }
    Destroy(self, 2);
}

}  // namespace hi
