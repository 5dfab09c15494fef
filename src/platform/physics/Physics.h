#pragma once
// Game-facing physics settings of the running engine's world.

#include "platform/scene/Math.h"

namespace hi {

struct Physics {
    // Metres per second squared.
    static Vec3 gravity();
    static void SetGravity(Vec3 g);
    // Layers `a` and `b` (0..31) never meet while `ignore` is true.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace hi
