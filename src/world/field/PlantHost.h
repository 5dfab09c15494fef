#pragma once
// What a cut plant reports to, and asks of, the island it grows on, without knowing the
// island's field or its manager.
//
// The level manager registers itself as the provider when it awakes: while none is awake a cut
// plant still shakes and bursts, but nothing counts it and it drops nothing.

#include "platform/scene/Service.h"

namespace hi {

class GameObject;

class PlantHost : public Service<PlantHost> {
public:
    virtual ~PlantHost() = default;

    // `plant`, standing in field slot `slot` (-1 when no field placed it), was cut: it counts
    // toward the island's stars and leaves the field's standing plants.
    virtual void PlantCut(GameObject* plant, int slot) = 0;
    // The burst effect for plants without one of their own, or null.
    virtual GameObject* PlantEffect() const = 0;
    // The drop template of plant kind `kind`, or null.
    virtual GameObject* PlantDrop(int kind) = 0;
};

}  // namespace hi
