/*
 * Restarts a scale tween at each enable: one value drives x and y together up to 1, while z stays
 * 1.
 */
#include "ui/UIWindowPop.h"

#include "platform/tween/Tweens.h"

namespace hi {
namespace {

const ComponentRegistration<UIWindowPop> kRegistration("UIWindowPop");

constexpr float kFrom = 0.8f;
constexpr float kTime = 0.2f;

}  // namespace

void UIWindowPop::OnEnable() {
    Transform* t = transform();
    Tweens::KillAll(t);
    // Set before the tween is made, since its getter reads the current scale.
    t->SetLocalScale({kFrom, kFrom, 1});
    DoValue([t] { return t->localScale().x; },
            [t](float s) {
                t->SetLocalScale({s, s, 1});
            },
            1.0f, kTime)
        .SetEase(Ease::OutSine);
}

}  // namespace hi
