#pragma once
// Our vectors and rotations to Bullet's and back, inline: every body crosses over each step.
// Internal to platform/physics: included by its source files only, never by a header the
// game sees.

#include <LinearMath/btTransform.h>

#include "platform/scene/Math.h"

namespace hi {

inline btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBt(Vec3 p, Quat q) {
    return btTransform(ToBt(q), ToBt(p));
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

}  // namespace hi
