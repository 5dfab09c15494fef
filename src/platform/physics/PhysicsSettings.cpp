/*
 * Copies gravity and layer exclusions from scene data into the engine's physics world. Reflect
 * exposes the fields to the visitor, and Awake applies them, creating the world if it does not
 * exist yet.
 */
#include "platform/physics/PhysicsSettings.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Engine.h"

namespace hi {

static const ComponentRegistration<PhysicsSettings> kRegistration("PhysicsSettings");

void PhysicsSettings::Reflect(FieldVisitor& v) {
    v.Field("gravity", gravity);
    v.Field("ignoreLayerPairs", ignoreLayerPairs);
    v.Field("ignoreAllOf", ignoreAllOf);
}

void PhysicsSettings::Awake() {
    PhysicsWorld& world = PhysicsWorld::Of(Engine::Get());
    world.SetGravity(gravity);
    // With five entries, i takes 0 and 2, then 4 + 1 < 5 fails. Writing i + 1 also keeps an empty
    // list from wrapping the unsigned size.
    for (std::size_t i = 0; i + 1 < ignoreLayerPairs.size(); i += 2)
        world.IgnoreLayerCollision(ignoreLayerPairs[i], ignoreLayerPairs[i + 1], true);
    for (int layer : ignoreAllOf)
        for (int other = 0; other < 32; ++other) world.IgnoreLayerCollision(layer, other, true);
}

}  // namespace hi
