/*
 * Assembles overlay pages from engine objects. CreateCanvas makes the root, AddRect hangs a new
 * object under a parent, and AddShape, AddLabel and AddButton put components on a rectangle's
 * object. Callers build from the root down and later pass the root to Remove.
 */
#include "platform/sdk/OverlayWidgets.h"

#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace hi::overlay {

GameObject* CreateCanvas(const std::string& name, int sortingOrder) {
    Engine& engine = Engine::Get();
    GameObject* root = engine.CreateGameObject(name);
    // A scene load while the page shows must not take it away under the player's finger.
    engine.DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    root->AddComponent<RectTransform>();
    return root;
}

// With equal anchors, size is the rectangle's own size; with anchors from 0 to 1 it is added to
// the parent's, so {0, 0} fills the parent exactly.
RectTransform* AddRect(GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                       Vec2 position, Vec2 size) {
    GameObject* go = Engine::Get().CreateGameObject(name, parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

Image* AddBackdrop(GameObject* parent, Color color) {
    RectTransform* rt = AddRect(parent, "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    return AddShape(rt, color, true);
}

Image* AddShape(RectTransform* rect, Color color, bool takesPresses) {
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    image->SetRaycastTarget(takesPresses);
    return image;
}

Text* AddLabel(RectTransform* rect, const std::string& text, int fontSize, Color color,
               TextAnchor alignment) {
    auto* label = rect->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment);
    return label;
}

Button* AddButton(RectTransform* rect, const std::string& caption, Color face, Color captionColor,
                  int fontSize) {
    // The face takes presses, so a touch on the rectangle lands on the object that carries the
    // Button.
    Image* image = AddShape(rect, face, true);
    image->SetShape(Image::Shape::RoundedRect);
    auto* button = rect->gameObject()->AddComponent<Button>();
    RectTransform* captionRect = AddRect(rect->gameObject(), "Caption", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    AddLabel(captionRect, caption, fontSize, captionColor);
    return button;
}

void Remove(const Ref<GameObject>& go) {
    if (!go) return;
    // Destruction waits for the end of the frame; deactivating first hides the page until then.
    // The reference is const and is not cleared here, so callers reset their own.
    go->SetActive(false);
    Engine::Get().Destroy(go.Get());
}

}  // namespace hi::overlay
