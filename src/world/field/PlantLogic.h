#pragma once
// One plant of the field: cut by the first blade that touches it, it shakes, counts itself
// in the field, and 0.3 s later bursts into its effect and its drop.

#include <cstdint>

#include "platform/scene/Component.h"

namespace hi {

class Animator;

class PlantLogic final : public Component {
public:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void Reflect(FieldVisitor& v) override;

    void Init(int index) { ConfigIndex = index; }
    int GetConfigIndex() const { return ConfigIndex; }
    bool IsCut() const { return isTrigger; }
    void DelayBomb();
    // The plant's slot in its field, set when the field places it (-1 before).
    int FieldSlot() const { return fieldSlot; }
    void SetFieldSlot(std::uint32_t slot) { fieldSlot = static_cast<int>(slot); }

    // Kept for the template's authors; the game does not read it.
    Ref<GameObject> m_DropObj;
    // Burst effect; the field's effect when absent.
    Ref<GameObject> m_Effect;

private:
    void StartDrop();

    bool isTrigger = false;
    Ref<Animator> m_Animator;
    int ConfigIndex = 1;
    int fieldSlot = -1;
};

}  // namespace hi
