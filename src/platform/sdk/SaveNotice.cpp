/*
 * Builds a strip with one label on the first Show and rewrites that label on later calls. The
 * label belongs to the canvas behind root_, so IsShown guards each use of the stored pointer.
 */
#include "platform/sdk/SaveNotice.h"

#include "platform/log/Log.h"
#include "platform/sdk/OverlayWidgets.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hi {
namespace {

constexpr Color kStrip{0.62f, 0.12f, 0.1f, 0.92f};
constexpr Color kInk{1, 1, 1, 1};
// Above the banner, below the privacy page and an advertisement.
constexpr int kNoticeOrder = overlay::kBannerOrder - 1;

}  // namespace

SaveNotice::~SaveNotice() {
    if (Engine::Exists()) overlay::Remove(root_);
}

void SaveNotice::Show(const std::string& reason) {
    std::string caption = "Progress not saved: " + reason;
    // A caption of 91 is cut to 87 plus three dots, 90 in all; one of exactly 90 stays whole.
    if (caption.size() > 90) caption = caption.substr(0, 87) + "...";
    if (IsShown()) {
        label_->SetText(caption);
        return;
    }
    // Logged when the strip is created; a changed reason returns above without a log line.
    Log::Info("save notice shown: " + caption);
    GameObject* root = overlay::CreateCanvas(kName, kNoticeOrder);
    root_ = Ref<GameObject>(root);
    RectTransform* strip = overlay::AddRect(root, "Strip", {0.5f, 1}, {0.5f, 1}, {0, -140}, {1000, 90});
    overlay::AddShape(strip, kStrip, false)->SetShape(Image::Shape::RoundedRect);
    RectTransform* text = overlay::AddRect(strip->gameObject(), "Text", {0, 0}, {1, 1}, {0, 0}, {-40, 0});
    label_ = overlay::AddLabel(text, caption, 34, kInk);
}

bool SaveNotice::IsShown() const {
    // root_ is tested first because label_ is a plain pointer that does not notice when its canvas
    // goes.
    return root_ && root_->activeSelf() && label_;
}

std::string SaveNotice::Caption() const {
    return IsShown() ? label_->text() : std::string();
}

}  // namespace hi
