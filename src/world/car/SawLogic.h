#pragma once
// One saw blade: a plant contact holds the car at harvest speed for 0.7 s (strong blades)
// or 1 s (weak blades) after the blade's last contact.

#include <vector>

#include "platform/scene/Component.h"

namespace hi {

class SawLogic final : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The hardest plant kind among the blades holding the car; 1 when none holds.
    static int GetMaxHarvestIndex();
    static const std::vector<SawLogic*>& Harvesting() { return SawHarvesting; }

    float CurTime() const { return curTime; }
    float Interval() const { return interval; }

private:
    float curTime = 0;
    float interval = 0.7f;
    int curMaxHarvestIndex = 1;
    // Blades holding the car now, shared by every blade.
    static inline std::vector<SawLogic*> SawHarvesting;
};

}  // namespace hi
