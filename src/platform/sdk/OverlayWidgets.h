#pragma once
// The few widgets the SDK stand-ins draw their pages with, built in code from the UI runtime:
// a screen-covering canvas above the game, panels, labels and buttons. Sizes are canvas units
// at the reference resolution (1080 x 1920).

#include <string>

#include "platform/scene/Math.h"
#include "platform/ui/Text.h"

namespace hi {

class Button;
class Image;
class RectTransform;

namespace overlay {

// Sorting orders above anything a scene holds: the advertisement covers the privacy page,
// which covers the banner.
constexpr int kBannerOrder = 32765;
constexpr int kPrivacyOrder = 32766;
constexpr int kAdvertisementOrder = 32767;

// A root canvas object named `name`, kept across scene loads.
GameObject* CreateCanvas(const std::string& name, int sortingOrder);
// A rectangle under `parent`: anchors and size as RectTransform has them, centred on its anchors.
RectTransform* AddRect(GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                       Vec2 position, Vec2 size);
// A rectangle stretched over all of `parent` that takes every press landing on it.
Image* AddBackdrop(GameObject* parent, Color color);
// A filled shape on the object of `rect`.
Image* AddShape(RectTransform* rect, Color color, bool takesPresses);
// A label filling `rect`.
Text* AddLabel(RectTransform* rect, const std::string& text, int fontSize, Color color,
               TextAnchor alignment = TextAnchor::MiddleCenter);
// A rounded button with a centred caption on the object of `rect`.
Button* AddButton(RectTransform* rect, const std::string& caption, Color face, Color captionColor,
                  int fontSize);
// Hides `go` at once and removes it at the end of the frame; nothing if it is gone.
void Remove(const Ref<GameObject>& go);

}  // namespace overlay
}  // namespace hi
