/*
 * The first blade contact starts the shake, schedules the burst and reports the cut to the host at
 * once. The delayed step hides the plant, puts the effect and the drop at its position under the
 * same parent, and destroys the plant two seconds later. A missing effect or drop skips only its
 * own part.
 */
#include "world/field/PlantLogic.h"

#include "config/ConstantDefine.h"
#include "economy/Balance.h"
#include "feedback/GameAudio.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/scene/Engine.h"
#include "save/ComfortSettings.h"
#include "world/AutoDestroy.h"
#include "world/field/DropShapes.h"
#include "world/field/PlantHost.h"

namespace hi {

static const ComponentRegistration<PlantLogic> kRegistration("PlantLogic");

void PlantLogic::Reflect(FieldVisitor& v) {
    v.Field("m_DropObj", m_DropObj);
    v.Field("m_Effect", m_Effect);
    v.Field("ConfigIndex", ConfigIndex);
}

void PlantLogic::Start() {
    m_Animator = Ref<Animator>(GetComponent<Animator>());
}

void PlantLogic::OnTriggerEnter(Collider& other) {
    // isTrigger is never cleared, so further blades touching the shaking plant cannot count it
    // twice.
    if (other.gameObject()->layer() != LayerNumber(PhysicsLayer::Blade) || isTrigger) return;
    // Plants carry no animator while they stand (tens of thousands would each cost a frame
    // call); the shake's animator joins the plant when it is cut.
    if (!m_Animator) m_Animator = Ref<Animator>(GetComponent<Animator>());
    if (!m_Animator) m_Animator = Ref<Animator>(gameObject()->AddComponent<Animator>());
    m_Animator->Play("PlantShake");
    Invoke("DelayBomb", 0.3f, [this] { DelayBomb(); });
    isTrigger = true;
    GameAudio::Instance().Play(GameSound::Cut);
    // Reported at contact, not at the burst, so the plant leaves the field's standing list while
    // it is still shaking.
    if (PlantHost* host = PlantHost::Current()) host->PlantCut(gameObject(), fieldSlot);
}

void PlantLogic::DelayBomb() {
    GameObject* self = gameObject();
    // Hidden but not yet destroyed: its transform still supplies the position and parent here and
    // in StartDrop.
    self->SetActive(false);
    Transform* parent = transform()->parent();
    Vec3 at = transform()->position();
    GameObject* effect = m_Effect.Get();
    // The plant's own effect wins; the host's is only a fallback.
    if (!effect)
        if (PlantHost* host = PlantHost::Current()) effect = host->PlantEffect();
    if (effect) {
        GameObject* burst = Instantiate(effect, at, Quat::Identity(), parent);
        burst->SetActive(true);
        burst->AddComponent<AutoDestroy>()->time = 2;
    }
    GameAudio::Instance().Play(GameSound::Burst);
    StartDrop();
    Destroy(self, 2);
}

void PlantLogic::StartDrop() {
    PlantHost* host = PlantHost::Current();
    GameObject* gem = host ? host->PlantDrop(ConfigIndex) : nullptr;
    // Without a host or a template for this kind the plant simply leaves no drop; its cut was
    // reported earlier.
    if (!gem) return;
    // Placed at once, so its body is created where the plant stood.
    GameObject* drop = Instantiate(gem, transform()->position(), Quat::Identity(), transform()->parent());
    if (ComfortSettings::Instance().IsOn(Comfort::DropShapes)) GiveDropItsKindShape(*drop, ConfigIndex);
    drop->SetActive(true);
}

}  // namespace hi
