// Transforms follow the game's axes: y up, z forward, x right; Euler turns z, then x, then y.

#include <gtest/gtest.h>

#include "platform/scene/Engine.h"

namespace hi {
namespace {

// Compares each axis with a small tolerance, because rotations go through rounded sines and
// cosines.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(Transforms, EulerConventions) {
    // The signs are what matters here: a positive turn about y swings forward to the right, one
    // about x tips forward down, and one about z lifts right up.
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), {1, 0, 0});
    ExpectNear(Quat::Euler(90, 0, 0) * Vec3::Forward(), {0, -1, 0});
    ExpectNear(Quat::Euler(0, 0, 90) * Vec3::Right(), {0, 1, 0});
    // z first, then x, then y
    Quat q = Quat::Euler(30, 60, 45);
    // A product applies its rightmost factor first, so this reads z by 45, then x by 30, then y by
    // 60.
    Quat composed = Quat::Euler(0, 60, 0) * Quat::Euler(30, 0, 0) * Quat::Euler(0, 0, 45);
    ExpectNear(q * Vec3{1, 2, 3}, composed * Vec3{1, 2, 3});
    ExpectNear(q.EulerAngles(), {30, 60, 45});
    ExpectNear(Quat::LookRotation({1, 0, 0}) * Vec3::Forward(), {1, 0, 0});
    EXPECT_NEAR(Angle(Quat::Euler(0, 0, 0), Quat::Euler(0, 90, 0)), 90, 1e-3);
}

TEST(Transforms, HierarchyComposesAndReparentingKeepsWorldPose) {
    Engine engine;
    Transform* parent = engine.CreateGameObject("P")->transform();
    Transform* child = engine.CreateGameObject("C", parent)->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    child->SetLocalPosition({0, 0, 2});
    // The parent's quarter turn takes the local (0, 0, 2) to (2, 0, 0), and its position adds 10
    // on x.
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(child->forward(), {1, 0, 0});
    std::uint32_t v = child->version();
    parent->SetPosition({0, 0, 0});
    EXPECT_GT(child->version(), v) << "a parent's move changes the child's world pose";
    // With true the world pose is kept, so the child stays at (2, 0, 0) and that becomes its local
    // position too.
    child->SetParent(nullptr, true);
    ExpectNear(child->position(), {2, 0, 0});
    ExpectNear(child->InverseTransformPoint({2, 0, 0}), {0, 0, 0});
    child->SetParent(parent, false);  // the local pose is kept: the world pose turns with the parent
    ExpectNear(child->localPosition(), {2, 0, 0});
    // The parent now stands at the origin, still turned by 90 degrees about y, which takes x to
    // minus z.
    ExpectNear(child->position(), {0, 0, -2});
    EXPECT_EQ(parent->Find("C"), child);
}

TEST(Transforms, LookAtFacesTheTarget) {
    Engine engine;
    Transform* t = engine.CreateGameObject("Cam")->transform();
    t->SetPosition({0, 10, -10});
    t->LookAt({0, 0, 0});
    // From (0, 10, -10) to the origin is (0, -10, 10), the same direction as (0, -1, 1).
    ExpectNear(t->forward(), Vec3{0, -1, 1}.Normalized());
}

}  // namespace
}  // namespace hi
