/*
 * Implements the vector stepping, quaternion and matrix functions that the header only declares,
 * leaving most of the heavier maths to GLM. The ToGlm and FromGlm helpers convert around each GLM
 * call, so callers see only the plain structs. Angles come in and go out in degrees, with radians
 * used in between. RotateTowards rests on Angle and Slerp, and Euler on AngleAxis and the
 * quaternion product.
 */
#include "platform/scene/Math.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <algorithm>

namespace hi {
namespace {

glm::quat ToGlm(Quat q) {
    // GLM's constructor takes w first, while Quat stores it last.
    return glm::quat(q.w, q.x, q.y, q.z);
}
Quat FromGlm(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
glm::mat4 ToGlm(const Mat4& m) {
    glm::mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int rr = 0; rr < 4; ++rr) r[c][rr] = m.m[c][rr];
    return r;
}
Mat4 FromGlm(const glm::mat4& g) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int rr = 0; rr < 4; ++rr) r.m[c][rr] = g[c][rr];
    return r;
}
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative plus 360 can round to exactly 360, outside [0, 360), so the top sliver folds
    // to 0.
    if (d >= 359.9995f) d = 0.0f;
    return d;
}

}  // namespace

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float dist = d.Magnitude();
    if (dist <= maxDelta || dist < 1e-6f) return target;
    return current + d / dist * maxDelta;
}

Quat Quat::Euler(Vec3 deg) {
    // Turn about z first, then x, then y: q = qy * qx * qz.
    Quat qx = AngleAxis(deg.x, {1, 0, 0});
    Quat qy = AngleAxis(deg.y, {0, 1, 0});
    Quat qz = AngleAxis(deg.z, {0, 0, 1});
    return qy * qx * qz;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrMagnitude() < 1e-10f) return Identity();
    Vec3 r = Cross(up, f);
    // Also reached when `up` is zero. The test on f.x picks a helper axis that is not parallel to
    // f.
    if (r.SqrMagnitude() < 1e-10f) {
        // Forward parallel to up: pick any perpendicular right axis.
        r = Cross(std::fabs(f.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 0, 1}, f);
        r = Cross(f, r);
        r = Cross(r, f);
    }
    r = r.Normalized();
    Vec3 u = Cross(f, r);
    glm::mat3 m;
    m[0] = glm::vec3(r.x, r.y, r.z);
    m[1] = glm::vec3(u.x, u.y, u.z);
    m[2] = glm::vec3(f.x, f.y, f.z);
    return FromGlm(glm::normalize(glm::quat_cast(m)));
}

Vec3 Quat::EulerAngles() const {
    glm::mat4 m = glm::mat4_cast(ToGlm(*this));
    float ty = 0, tx = 0, tz = 0;
    // The YXZ order must match the qy * qx * qz product in Euler, or the angles would not rebuild
    // the rotation.
    glm::extractEulerAngleYXZ(m, ty, tx, tz);
    return {WrapDegrees(tx * kRad2Deg), WrapDegrees(ty * kRad2Deg), WrapDegrees(tz * kRad2Deg)};
}

Quat Quat::operator*(Quat o) const {
    return FromGlm(ToGlm(*this) * ToGlm(o));
}

Vec3 Quat::operator*(Vec3 v) const {
    glm::vec3 r = ToGlm(*this) * glm::vec3(v.x, v.y, v.z);
    return {r.x, r.y, r.z};
}

Quat Slerp(Quat a, Quat b, float t) {
    return FromGlm(glm::normalize(glm::slerp(ToGlm(a), ToGlm(b), Clamp01(t))));
}

float Angle(Quat a, Quat b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    d = std::min(d, 1.0f);
    // Differences below roughly 0.16 degrees count as 0, which makes RotateTowards return `to`.
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    // With 90 degrees between them and a limit of 30, t is 1/3. A negative limit is clamped to 0
    // by Slerp and yields `from`.
    return Slerp(from, to, maxDegrees / angle);
}

Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
    glm::mat4 m = glm::mat4_cast(ToGlm(r));
    // Scaling the columns applies the scale before the rotation; the translation comes last.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(t.x, t.y, t.z, 1.0f);
    return FromGlm(m);
}

Mat4 Mat4::operator*(const Mat4& o) const {
    return FromGlm(ToGlm(*this) * ToGlm(o));
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    // Takes the bottom row as (0, 0, 0, 1): no w is computed or divided by.
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Mat4 Mat4::Inverse() const {
    return FromGlm(glm::inverse(ToGlm(*this)));
}

}  // namespace hi
