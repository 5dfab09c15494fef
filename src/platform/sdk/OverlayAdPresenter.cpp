/*
 * Builds the advertisement and the banner as two separate canvases and turns a tap on the close
 * button into an answer for the caller. Open creates the advertisement, Frame refreshes its digits
 * and reports the tap, and Close takes it down. They share closePressed_: the button's listener
 * sets it, Frame returns it, and Close picks its log line by it before clearing it. Both canvases
 * are held through Ref and removed by overlay::Remove.
 */
#include "platform/sdk/OverlayAdPresenter.h"

#include <cctype>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/OverlayWidgets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hi {
namespace {

constexpr Color kBackdrop{0.05f, 0.06f, 0.09f, 0.94f};
constexpr Color kScreen{0.16f, 0.2f, 0.3f, 1};
constexpr Color kLight{1, 1, 1, 1};
constexpr Color kDim{0.75f, 0.8f, 0.9f, 1};
constexpr Color kCloseFace{0.93f, 0.3f, 0.27f, 1};
constexpr Color kBannerFace{0.97f, 0.97f, 0.94f, 1};
constexpr Color kBannerInk{0.3f, 0.33f, 0.4f, 1};
// Real time adds up in float frame steps; 4.0000001 s left still reads "4".
constexpr float kCountdownSlack = 1e-3f;

// Upper-cases the first letter and adds the placement after a middle dot, written as UTF-8 bytes:
// "rewarded video" with placement "shop" gives "Rewarded video · shop". The cast to unsigned char
// is needed because toupper is undefined for negative char values.
std::string Caption(const AdView& ad) {
    std::string format = ad.format;
    if (!format.empty()) format[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    return ad.placement.empty() ? format : format + " \xC2\xB7 " + ad.placement;
}

}  // namespace

OverlayAdPresenter::OverlayAdPresenter() = default;

OverlayAdPresenter::~OverlayAdPresenter() {
    // Replaced while showing: the old overlay's close button must not reach a dead presenter.
    if (!Engine::Exists()) return;
    overlay::Remove(overlay_);
    overlay::Remove(banner_);
}

std::string OverlayAdPresenter::CountdownText(float secondsLeft) {
    // The slack comes off before rounding up: 4.2 becomes 4.199 and reads "5", while 4.0000001
    // becomes just under 4 and reads "4". Results of zero or below read "0", so an overrun never
    // shows a negative number.
    const float whole = std::ceil(secondsLeft - kCountdownSlack);
    return std::to_string(whole > 0 ? static_cast<int>(whole) : 0);
}

void OverlayAdPresenter::Open(const AdView& ad) {
    log_.Open(ad);
    format_ = ad.format;
    // Clears an overlay left from an Open that had no Close. The flag is reset as well, or an
    // earlier tap would close the new advertisement on its first Frame.
    overlay::Remove(overlay_);
    closePressed_ = false;
    GameObject* root = overlay::CreateCanvas("AdOverlay", overlay::kAdvertisementOrder);
    overlay_ = Ref<GameObject>(root);
    overlay::AddBackdrop(root, kBackdrop);

    RectTransform* panel = overlay::AddRect(root, "Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    RectTransform* screen =
        overlay::AddRect(panel->gameObject(), "Screen", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {900, 1200});
    overlay::AddShape(screen, kScreen, false)->SetShape(Image::Shape::RoundedRect);
    // The anchors span the parent's width, so the size is relative to it: 900 - 80 leaves 820
    // units for the caption.
    RectTransform* caption =
        overlay::AddRect(screen->gameObject(), "Caption", {0, 1}, {1, 1}, {0, -110}, {-80, 140});
    overlay::AddLabel(caption, Caption(ad), 56, kLight);
    RectTransform* note =
        overlay::AddRect(screen->gameObject(), "Note", {0, 0}, {1, 0}, {0, 120}, {-80, 120});
    overlay::AddLabel(note, "Advertisement", 44, kDim);

    RectTransform* count =
        overlay::AddRect(screen->gameObject(), "Countdown", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {360, 360});
    overlay::AddShape(count, kDim, false)->SetShape(Image::Shape::Circle);
    RectTransform* digits = overlay::AddRect(count->gameObject(), "Seconds", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    countdown_ = Ref<Text>(overlay::AddLabel(digits, CountdownText(ad.seconds), 180, kScreen));

    // Top right, where players look for it, and large enough for a thumb.
    RectTransform* close =
        overlay::AddRect(panel->gameObject(), "CloseBtn", {1, 1}, {1, 1}, {-110, -150}, {150, 150});
    Button* button = overlay::AddButton(close, "\xC3\x97", kCloseFace, kLight, 96);
    // The click only sets the flag. The widgets stay until Close runs, so the button is not
    // removed from inside its own click.
    button->onClick().AddListener([this] { closePressed_ = true; });
}

bool OverlayAdPresenter::Frame(float secondsLeft) {
    // The label is looked up through its Ref on each call, and a missing one is skipped. The tap
    // is still reported then.
    if (Text* t = countdown_.Get()) t->SetText(CountdownText(secondsLeft));
    return closePressed_;
}

void OverlayAdPresenter::Close() {
    if (closePressed_)
        Log::Info("Ad network: " + format_ + " closed by the player before its end");
    else
        log_.Close();
    overlay::Remove(overlay_);
    overlay_.Reset();
    countdown_.Reset();
    closePressed_ = false;
}

void OverlayAdPresenter::SetBanner(bool visible) {
    log_.SetBanner(visible);
    if (!visible) {
        overlay::Remove(banner_);
        banner_.Reset();
        return;
    }
    // Showing a visible banner again keeps the existing canvas instead of stacking a second one.
    // The strip's centre sits at 150 / 2 = 75, so it covers 0 to 150 units from the bottom edge.
    if (banner_) return;
    GameObject* root = overlay::CreateCanvas("AdBanner", overlay::kBannerOrder);
    banner_ = Ref<GameObject>(root);
    // A phone's standard banner, 50 points high, across the bottom. It takes no presses, so
    // the game's own buttons under it stay reachable in the stand-in.
    RectTransform* strip =
        overlay::AddRect(root, "Strip", {0, 0}, {1, 0}, {0, kBannerHeight / 2}, {0, kBannerHeight});
    overlay::AddShape(strip, kBannerFace, false);
    RectTransform* ink = overlay::AddRect(strip->gameObject(), "Caption", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    overlay::AddLabel(ink, "Advertisement", 48, kBannerInk);
}

}  // namespace hi
