#include "ui/widgets/UIWindowPop.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/AdPresenter.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "save/ComfortSettings.h"
#include "ui/widgets/AdapterUI.h"

namespace hi {
namespace {

const ComponentRegistration<UIWindowPop> kRegistration("UIWindowPop");

constexpr float kFrom = 0.8f;
constexpr float kTime = 0.2f;
constexpr float kLarger = 1.25f;
// A panel keeps this much of the screen (canvas units) free around it.
constexpr float kScreenMargin = 24;
// The title ribbon stands this far above the panel's top, the close button this far out of
// its top-right corner.
constexpr float kRibbonAbove = 56;
constexpr float kCloseOut = 26;

}  // namespace

void UIWindowPop::Fit() {
    RectTransform* panel = GetComponent<RectTransform>();
    const Canvas* canvas = panel ? panel->canvas() : nullptr;
    if (!panel || !canvas) return;
    if (!placed) {
        authoredPosition = panel->anchoredPosition();
        placed = true;
    }
    const float wanted = ComfortSettings::Instance().IsOn(Comfort::LargerText) ? kLarger : 1.0f;
    // The room a window has: the screen less the notch at the top and the banner at the bottom.
    const Vec2 room = canvas->size();
    const float top = AdapterManager::Instance().GetInset();
    const float free = room.y - top - kBannerHeight - 2 * kScreenMargin;
    const Vec2 size = panel->size();
    if (size.x <= 0 || size.y <= 0) {
        fullScale = wanted;
        return;
    }
    // The panel with its ribbon and close button, grown as the text asks, shrunk where the
    // screen is smaller than that (a landscape phone), never past its edges.
    const float fitWide = (room.x - 2 * kScreenMargin) / (size.x + 2 * kCloseOut);
    const float fitHigh = free / (size.y + kRibbonAbove);
    fullScale = std::max(0.1f, std::min({wanted, fitWide, fitHigh}));
    // Centred in that room (the authored height above the screen's centre where it fits).
    const float roomCentre = (kBannerHeight - top) / 2;
    const float blockCentre = fullScale * kRibbonAbove / 2;  // the ribbon makes the block taller above
    const float lowest = kBannerHeight + kScreenMargin - room.y / 2 + fullScale * size.y / 2;
    const float highest = room.y / 2 - top - kScreenMargin - fullScale * (size.y / 2 + kRibbonAbove);
    float y = std::clamp(authoredPosition.y, std::min(lowest, highest), std::max(lowest, highest));
    if (lowest > highest) y = roomCentre - blockCentre;
    panel->SetAnchoredPosition({authoredPosition.x, y});
}

float UIWindowPop::FullScale() {
    Fit();
    return fullScale;
}

void UIWindowPop::OnEnable() {
    appliedSerial = ComfortSettings::Instance().serial();
    appliedScreen = Input::ScreenSize();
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
    // A setting changed while the window is open (the settings window itself), or the window
    // was turned or resized: the new size now.
    if (ComfortSettings::Instance().serial() == appliedSerial && Input::ScreenSize() == appliedScreen) return;
    appliedSerial = ComfortSettings::Instance().serial();
    appliedScreen = Input::ScreenSize();
    Tweens::KillAll(transform());
    const float full = FullScale();
    transform()->SetLocalScale({full, full, 1});
}

}  // namespace hi
