/*
 * Clamps the input, then applies one formula per curve: at 0.5 Linear gives 0.5, OutQuad 0.75 and
 * InSine about 0.29.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/scene/Math.h"

namespace hi {

float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
    }
    // A value outside the enumerators counts as linear.
    return t;
}

}  // namespace hi
