/*
 * Builds the page from overlay widgets in Open and keeps a handle to its canvas in page_, the one
 * piece of state here. Close and the close button both end in Take, which works on such a handle,
 * while the destructor removes the canvas directly.
 */
#include "platform/sdk/PrivacyPageOverlay.h"

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/OverlayWidgets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hi {
namespace {

constexpr Color kBackdrop{0, 0, 0, 0.6f};
constexpr Color kPaper{1, 1, 1, 1};
constexpr Color kInk{0.15f, 0.18f, 0.24f, 1};
constexpr Color kAction{0.2f, 0.52f, 0.9f, 1};

constexpr const char* kBody =
    "Harvester Isles is free to play because it shows advertisements. To choose and count them, "
    "our advertising partners receive your device's advertising identifier, its model and "
    "language, and which advertisements you saw. The game keeps your progress on this device "
    "only. You can reset the advertising identifier in your device's settings at any time.";

// A null handle or an inactive page returns early, so closing twice neither removes nor logs
// twice.
void Take(const Ref<GameObject>& page) {
    if (!page || !page->activeSelf()) return;
    overlay::Remove(page);
    Log::Info("Publisher SDK: privacy page closed");
}

}  // namespace

bool PrivacyPageOverlay::IsOpen() const {
    // Closing does not clear page_, so the handle alone cannot tell; the active flag is asked too.
    return page_ && page_->activeSelf();
}

PrivacyPageOverlay::~PrivacyPageOverlay() {
    // Skipped when the engine is already gone. Unlike Take, this path writes no log line.
    if (Engine::Exists()) overlay::Remove(page_);
}

void PrivacyPageOverlay::Open() {
    // A second canvas would overwrite page_, and Close could then no longer reach the first one.
    if (IsOpen()) return;
    Log::Info("Publisher SDK: privacy page opened");
    GameObject* root = overlay::CreateCanvas("PrivacyPage", overlay::kPrivacyOrder);
    page_ = Ref<GameObject>(root);
    overlay::AddBackdrop(root, kBackdrop);

    RectTransform* panel = overlay::AddRect(root, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {920, 1000});
    overlay::AddShape(panel, kPaper, true)->SetShape(Image::Shape::RoundedRect);
    RectTransform* title =
        overlay::AddRect(panel->gameObject(), "Title", {0, 1}, {1, 1}, {0, -100}, {-100, 120});
    overlay::AddLabel(title, kTitle, 72, kInk);
    RectTransform* body =
        overlay::AddRect(panel->gameObject(), "Body", {0, 0}, {1, 1}, {0, 30}, {-120, -420});
    overlay::AddLabel(body, kBody, 42, kInk, TextAnchor::UpperLeft);

    RectTransform* close =
        overlay::AddRect(panel->gameObject(), "CloseBtn", {0.5f, 0}, {0.5f, 0}, {0, 120}, {420, 130});
    // The listener copies page_, so page_ has to be set before this point; an earlier copy would
    // be null and the button would do nothing.
    Button* button = overlay::AddButton(close, "Close", kAction, kPaper, 56);
    // The handle, not this page: the button may be pressed after its page object is gone.
    button->onClick().AddListener([page = page_] { Take(page); });
}

void PrivacyPageOverlay::Close() {
    Take(page_);
}

}  // namespace hi
