// Exact overlap of placed volumes, as the static-trigger grid uses them.

#include <gtest/gtest.h>

#include "platform/physics/ShapeOverlap.h"

namespace hi {
namespace {

ShapeInstance Sphere(Vec3 p, float r) {
    ShapeInstance s;
    s.kind = ColliderShape::Sphere;
    s.position = p;
    s.radius = r;
    return s;
}
// Takes half sizes, so {0.5, 0.5, 0.5} is a box 1 m wide.
ShapeInstance Box(Vec3 p, Vec3 half, Quat q = {}) {
    ShapeInstance s;
    s.kind = ColliderShape::Box;
    s.position = p;
    s.halfExtents = half;
    s.rotation = q;
    return s;
}
// halfLength leaves out the round ends: with 1.0 and radius 0.2 the capsule reaches 1.2 along its
// axis. The axis is 0 for x, 1 for y and 2 for z, before the rotation is applied.
ShapeInstance Capsule(Vec3 p, float r, float halfLength, int axis, Quat q = {}) {
    ShapeInstance s;
    s.kind = ColliderShape::Capsule;
    s.position = p;
    s.radius = r;
    s.halfLength = halfLength;
    s.axis = axis;
    s.rotation = q;
    return s;
}

TEST(ShapeOverlap, PairsOfEveryKindAgreeWithTheirGeometry) {
    struct Case {
        const char* what;
        ShapeInstance a, b;
        // Touching does not count: radii 0.5 and 0.25 at a distance of 0.75 give false. The sphere
        // off the corner is 0.2 away on each axis, 0.35 in all, more than its radius of 0.3. A
        // unit box turned 45 degrees reaches 0.707 along x, enough to meet a sphere that begins at
        // 0.7.
        bool overlap;
    } cases[] = {
        {"spheres closer than their radii", Sphere({0, 0, 0}, 0.5f), Sphere({0.7f, 0, 0}, 0.25f), true},
        {"spheres exactly touching", Sphere({0, 0, 0}, 0.5f), Sphere({0.75f, 0, 0}, 0.25f), false},
        {"sphere near a box face", Sphere({0.7f, 0, 0}, 0.25f), Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}), true},
        {"sphere off a box corner", Sphere({0.7f, 0.7f, 0.7f}, 0.3f), Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}),
         false},
        {"sphere inside a box", Box({0, 0, 0}, {2, 2, 2}), Sphere({0.5f, 0, 0}, 0.1f), true},
        {"sphere by a box turned 45 degrees", Sphere({0.8f, 0, 0}, 0.1f),
         Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, Quat::Euler(0, 45, 0)), true},
        {"boxes apart", Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}), Box({1.1f, 0, 0}, {0.5f, 0.5f, 0.5f}), false},
        {"boxes overlapping", Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}), Box({0.9f, 0.2f, 0}, {0.5f, 0.5f, 0.5f}),
         true},
        {"turned box reaching with its edge", Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, Quat::Euler(0, 45, 0)),
         Box({1.15f, 0, 0}, {0.5f, 0.5f, 0.5f}), true},
        {"capsule end near a sphere", Capsule({0, 0, 0}, 0.2f, 1.0f, 1), Sphere({0, 1.3f, 0}, 0.2f), true},
        {"capsule side far from a sphere", Capsule({0, 0, 0}, 0.2f, 1.0f, 1), Sphere({0.5f, 0, 0}, 0.2f),
         false},
        {"crossing capsules", Capsule({0, 0, 0}, 0.1f, 1.0f, 0), Capsule({0.5f, 0.15f, 0}, 0.1f, 1.0f, 2),
         true},
        {"parallel capsules apart", Capsule({0, 0, 0}, 0.1f, 1.0f, 0), Capsule({0, 0.25f, 0}, 0.1f, 1.0f, 0),
         false},
        {"capsule lying on a box", Capsule({0, 0.6f, 0}, 0.2f, 1.0f, 0), Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}),
         true},
        {"capsule above a box", Capsule({0, 0.8f, 0}, 0.2f, 1.0f, 0), Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}),
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlap) << c.what;
        // The answer must not depend on which shape comes first, so each case is asked both ways.
        EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
        // This holds in one direction only. Shapes that meet must have overlapping bounds, or a
        // search by bounds would miss them; bounds may overlap without the shapes meeting, as with
        // the sphere off the corner.
        if (c.overlap) {
            EXPECT_TRUE(BoundsOf(c.a).Overlaps(BoundsOf(c.b))) << c.what;
        }
    }
}

}  // namespace
}  // namespace hi
