/*
 * Forwards each static call to the PhysicsWorld of the engine that Engine::Get() returns. The
 * world is looked up anew on each call, so nothing is held here.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace hi {

Vec3 Physics::gravity() {
    return PhysicsWorld::Of(Engine::Get()).gravity();
}
void Physics::SetGravity(Vec3 g) {
    PhysicsWorld::Of(Engine::Get()).SetGravity(g);
}
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsWorld::Of(Engine::Get()).IgnoreLayerCollision(a, b, ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return PhysicsWorld::Of(Engine::Get()).GetIgnoreLayerCollision(a, b);
}

}  // namespace hi
