/*
 * Turns a collider into a plain volume in world space, puts an axis-aligned box around such a
 * volume, and decides whether two of them intersect. ShapeOf reads the collider and its transform
 * once and bakes the scale in; BoundsOf and ShapesOverlap then work from that copy alone, so it
 * must be taken anew after the object moves or changes shape. Spheres and capsules are compared by
 * the distance between their inner points or segments, a sphere and a box in the box's own frame,
 * and the remaining pairs with a box through Bullet.
 */
#include "platform/physics/ShapeOverlap.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Transform.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>

namespace hi {
namespace {

// An axis other than 0 or 2 counts as Y; ShapeOf and ConvexPair fall back the same way, so the
// three must change together.
Vec3 AxisVector(int axis) {
    return axis == 0 ? Vec3{1, 0, 0} : axis == 2 ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
}

struct Segment {
    Vec3 a, b;
};

// With a half length of 0 both ends fall on the centre, so the distance code below must accept
// segments without length.
Segment SegmentOf(const ShapeInstance& c) {
    Vec3 half = c.rotation * (AxisVector(c.axis) * c.halfLength);
    return {c.position - half, c.position + half};
}

Vec3 ClosestOnSegment(Segment s, Vec3 p) {
    Vec3 d = s.b - s.a;
    float len2 = d.SqrMagnitude();
    // The projection of p along the segment, held to its ends; a segment without length would
    // divide by zero, so its start is used.
    float t = len2 > 1e-12f ? Clamp01(Dot(p - s.a, d) / len2) : 0.0f;
    return s.a + d * t;
}

// Squared distance between two segments (closest points by clamped parameters).
float SegmentSegmentDistance2(Segment s1, Segment s2) {
    Vec3 d1 = s1.b - s1.a, d2 = s2.b - s2.a, r = s1.a - s2.a;
    float a = d1.SqrMagnitude(), e = d2.SqrMagnitude(), f = Dot(d2, r);
    float s = 0, t = 0;
    if (a <= 1e-12f && e <= 1e-12f) return r.SqrMagnitude();
    if (a <= 1e-12f) {
        t = Clamp01(f / e);
    } else {
        float c = Dot(d1, r);
        if (e <= 1e-12f) {
            s = Clamp01(-c / a);
        } else {
            float b = Dot(d1, d2), denom = a * e - b * b;
            // Parallel segments have no single closest pair, so s starts at 0 and the clamping of
            // t below corrects it. For (0,0,0)-(2,0,0) and (3,1,0)-(5,1,0), t comes out as -1.5
            // and is held at 0, then s becomes 1, which gives a squared distance of 2.
            s = denom > 1e-12f ? Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            // Holding t to an end of the second segment moves the point s was computed for, so s
            // is solved again against that end.
            if (t < 0) {
                t = 0;
                s = Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Clamp01((b - c) / a);
            }
        }
    }
    return ((s1.a + d1 * s) - (s2.a + d2 * t)).SqrMagnitude();
}

// The box's rotation is undone first, so clamping to the half extents finds its nearest point. A
// centre inside the box is its own nearest point, at distance 0, and overlaps for any radius but
// 0.
bool SphereBox(Vec3 centre, float radius, const ShapeInstance& box) {
    Vec3 local = box.rotation.Inverse() * (centre - box.position);
    Vec3 h = box.halfExtents;
    Vec3 q{Clamp(local.x, -h.x, h.x), Clamp(local.y, -h.y, h.y), Clamp(local.z, -h.z, h.z)};
    return (local - q).SqrMagnitude() < radius * radius;
}

// Everything with a box but a sphere: Bullet's GJK/EPA on stack shapes, no allocation.
bool ConvexPair(const ShapeInstance& a, const ShapeInstance& b) {
    auto makeTransform = [](const ShapeInstance& s) {
        return btTransform(btQuaternion(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w),
                           btVector3(s.position.x, s.position.y, s.position.z));
    };
    // Every candidate shape is built on both sides and one a side is used. They must outlive the
    // detector, which holds pointers to them.
    btBoxShape boxA(btVector3(a.halfExtents.x, a.halfExtents.y, a.halfExtents.z));
    btBoxShape boxB(btVector3(b.halfExtents.x, b.halfExtents.y, b.halfExtents.z));
    // Bullet's capsule height runs between the centres of the two caps, without the caps
    // themselves, hence twice the half length.
    btCapsuleShape capAY(a.radius, 2 * a.halfLength), capBY(b.radius, 2 * b.halfLength);
    btCapsuleShapeX capAX(a.radius, 2 * a.halfLength), capBX(b.radius, 2 * b.halfLength);
    btCapsuleShapeZ capAZ(a.radius, 2 * a.halfLength), capBZ(b.radius, 2 * b.halfLength);
    auto pick = [](const ShapeInstance& s, btBoxShape& box, btCapsuleShape& y, btCapsuleShapeX& x,
                   btCapsuleShapeZ& z) -> const btConvexShape* {
        if (s.kind == ColliderShape::Box) return &box;
        return s.axis == 0   ? static_cast<btConvexShape*>(&x)
               : s.axis == 2 ? static_cast<btConvexShape*>(&z)
                             : &y;
    };
    const btConvexShape* shapeA = pick(a, boxA, capAY, capAX, capAZ);
    const btConvexShape* shapeB = pick(b, boxB, capBY, capBX, capBZ);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(shapeA, shapeB, &simplex, &epa);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = makeTransform(a);
    input.m_transformB = makeTransform(b);
    btPointCollector out;
    gjk.getClosestPoints(input, out, nullptr);
    // A separated pair can also yield a result, with a positive distance; only a negative one
    // means penetration.
    return out.m_hasResult && out.m_distance < 0;
}

}  // namespace

Aabb BoundsOf(const ShapeInstance& s) {
    switch (s.kind) {
        case ColliderShape::Sphere: {
            Vec3 r{s.radius, s.radius, s.radius};
            return {s.position - r, s.position + r};
        }
        case ColliderShape::Capsule: {
            Segment seg = SegmentOf(s);
            Vec3 r{s.radius, s.radius, s.radius};
            Vec3 lo{std::min(seg.a.x, seg.b.x), std::min(seg.a.y, seg.b.y), std::min(seg.a.z, seg.b.z)};
            Vec3 hi{std::max(seg.a.x, seg.b.x), std::max(seg.a.y, seg.b.y), std::max(seg.a.z, seg.b.z)};
            return {lo - r, hi + r};
        }
        case ColliderShape::Box: {
            Vec3 ex = s.rotation * Vec3{s.halfExtents.x, 0, 0};
            Vec3 ey = s.rotation * Vec3{0, s.halfExtents.y, 0};
            Vec3 ez = s.rotation * Vec3{0, 0, s.halfExtents.z};
            // Each rotated half axis adds its absolute share to every world axis. A box with half
            // extents of 1 turned 45 degrees about Y reaches about 1.414 along X and Z and stays
            // at 1 along Y.
            Vec3 e{std::fabs(ex.x) + std::fabs(ey.x) + std::fabs(ez.x),
                   std::fabs(ex.y) + std::fabs(ey.y) + std::fabs(ez.y),
                   std::fabs(ex.z) + std::fabs(ey.z) + std::fabs(ez.z)};
            return {s.position - e, s.position + e};
        }
    }
    return {s.position, s.position};
}

// The casts below rely on shape() naming the collider's actual class.
ShapeInstance ShapeOf(const Collider& c, Vec3* scaleOut) {
    Transform* t = c.transform();
    Vec3 s = t->lossyScale();
    // Mirroring scales count by their size; a negative half extent would turn the clamp range in
    // SphereBox inside out.
    s = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    if (scaleOut) *scaleOut = s;
    ShapeInstance si;
    si.kind = c.shape();
    si.rotation = t->rotation();
    si.position = t->TransformPoint(c.center());
    switch (c.shape()) {
        case ColliderShape::Box:
            si.halfExtents = Scale(static_cast<const BoxCollider&>(c).size(), s) * 0.5f;
            break;
        case ColliderShape::Sphere:
            si.radius = static_cast<const SphereCollider&>(c).radius() * std::max({s.x, s.y, s.z});
            break;
        case ColliderShape::Capsule: {
            const auto& cap = static_cast<const CapsuleCollider&>(c);
            int ax = cap.direction();
            float along = ax == 0 ? s.x : ax == 2 ? s.z : s.y;
            float across = ax == 0 ? std::max(s.y, s.z) : ax == 2 ? std::max(s.x, s.y) : std::max(s.x, s.z);
            si.axis = static_cast<std::uint8_t>(ax);
            si.radius = cap.radius() * across;
            // The collider's height includes both caps, so the radius comes off each half. Along Y
            // with height 2 and radius 0.5, a scale of (1,3,1) gives a half length of 2.5; (3,1,1)
            // gives radius 1.5 and a half length held at 0, a sphere.
            si.halfLength = std::max(0.0f, cap.height() * along * 0.5f - si.radius);
            break;
        }
    }
    return si;
}

bool ShapesOverlap(const ShapeInstance& a, const ShapeInstance& b) {
    using S = ColliderShape;
    // Both orders of sphere and box leave here, since ConvexPair would take a sphere for a
    // capsule.
    if (a.kind == S::Box && b.kind == S::Sphere) return SphereBox(b.position, b.radius, a);
    if (a.kind == S::Sphere && b.kind == S::Box) return SphereBox(a.position, a.radius, b);
    if (a.kind == S::Box || b.kind == S::Box) return ConvexPair(a, b);
    // Spheres and capsules: distance between their inner segments (a sphere is a point).
    Segment sa = a.kind == S::Capsule ? SegmentOf(a) : Segment{a.position, a.position};
    Segment sb = b.kind == S::Capsule ? SegmentOf(b) : Segment{b.position, b.position};
    float r = a.radius + b.radius;
    float d2 = (a.kind == S::Sphere && b.kind == S::Sphere) ? (a.position - b.position).SqrMagnitude()
               : a.kind == S::Sphere ? (ClosestOnSegment(sb, a.position) - a.position).SqrMagnitude()
               : b.kind == S::Sphere ? (ClosestOnSegment(sa, b.position) - b.position).SqrMagnitude()
                                     : SegmentSegmentDistance2(sa, sb);
    // Strict, so touching does not count: two spheres of radius 0.5 whose centres are 1 apart
    // compare 1 with 1 and do not overlap.
    return d2 < r * r;
}

}  // namespace hi
