#include "ui/widgets/UIWindowPop.h"

#include <algorithm>

#include "core/ComfortSettings.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace hi {
namespace {

const ComponentRegistration<UIWindowPop> kRegistration("UIWindowPop");

constexpr float kFrom = 0.8f;
constexpr float kTime = 0.2f;
constexpr float kLarger = 1.25f;
// A larger panel keeps this much of the screen (canvas units) free around it.
constexpr float kScreenMargin = 24;

}  // namespace

float UIWindowPop::FullScale() const {
    if (!ComfortSettings::Instance().IsOn(Comfort::LargerText)) return 1;
    const RectTransform* panel = GetComponent<RectTransform>();
    const Canvas* canvas = panel ? panel->canvas() : nullptr;
    const RectTransform* screen = canvas ? canvas->GetComponent<RectTransform>() : nullptr;
    if (!panel || !screen) return kLarger;
    const Vec2 size = panel->size(), room = screen->size();
    if (size.x <= 0 || size.y <= 0) return kLarger;
    // The panel sits 40 units above the centre, and its ribbon and close button stand out of it.
    const float fitWide = (room.x - 2 * kScreenMargin) / size.x;
    const float fitHigh = (room.y - 2 * kScreenMargin - 2 * 40 - 2 * 60) / size.y;
    return std::max(1.0f, std::min({kLarger, fitWide, fitHigh}));
}

void UIWindowPop::OnEnable() {
    appliedSerial = ComfortSettings::Instance().serial();
    Transform* t = transform();
    Tweens::KillAll(t);
    const float full = FullScale();
    if (ComfortSettings::Instance().IsOn(Comfort::ReducedMotion)) {
        t->SetLocalScale({full, full, 1});
        return;
    }
    t->SetLocalScale({kFrom * full, kFrom * full, 1});
    DoValue([t] { return t->localScale().x; },
            [t](float s) {
                t->SetLocalScale({s, s, 1});
            },
            full, kTime)
        .SetEase(Ease::OutSine);
}

void UIWindowPop::Update() {
    // A setting changed while the window is open (the settings window itself): the new size now.
    if (ComfortSettings::Instance().serial() == appliedSerial) return;
    appliedSerial = ComfortSettings::Instance().serial();
    Tweens::KillAll(transform());
    const float full = FullScale();
    transform()->SetLocalScale({full, full, 1});
}

}  // namespace hi
