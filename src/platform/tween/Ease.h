#pragma once
// Easing curves: progress in [0, 1] in, eased progress in [0, 1] out. Every curve maps 0 to 0
// and 1 to 1 and never leaves [0, 1], so eased tweens never overshoot their goal.

namespace hi {

enum class Ease {
    Linear,
    InSine,   // 1 - cos(t * pi / 2): starts slowly
    OutSine,  // sin(t * pi / 2): ends slowly
    OutQuad,  // 1 - (1 - t)^2: the default of every tween
};

// The eased progress of `t`, with `t` clamped to [0, 1].
float Evaluate(Ease ease, float t);

}  // namespace hi
