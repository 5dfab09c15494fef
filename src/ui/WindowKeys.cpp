/*
 * Turns key and pad presses into presses on the buttons of the topmost open window. Each Update
 * picks that window, drops a focus that no longer applies, acts on at most one key and then
 * redraws the ring. The focus is kept between frames as a reference to the button's object, and
 * the button lists are gathered anew whenever a key needs them, so buttons that appear or vanish
 * need no bookkeeping.
 */
#include "ui/WindowKeys.h"

#include <algorithm>
#include <string_view>

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace hi {
namespace {

// The pointer id of presses made by keys and pad buttons.
constexpr int kKeysPointer = 8;
// How far the focus ring stands out round the button, canvas units each side.
constexpr float kRingMargin = 14;
const Color kRingColor{1.0f, 0.78f, 0.24f, 0.95f};

// The names a window's closing answer goes by, the plain close button first.
constexpr std::string_view kCloseNames[] = {"CloseBtn", "NoThanksBtn", "NoBtn"};

bool IsCloseName(std::string_view name) {
    return std::find(std::begin(kCloseNames), std::end(kCloseNames), name) != std::end(kCloseNames);
}

// Sibling indices from the root down: objects drawn later compare greater.
std::vector<int> DrawOrder(const Transform* t) {
    // Vectors compare element by element, so {0, 2, 5} is above {0, 2, 3}, and a child {0, 2, 5,
    // 0} is above its own parent {0, 2, 5}.
    std::vector<int> path;
    for (; t; t = t->parent()) path.push_back(t->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

void CollectButtons(GameObject* go, std::vector<Button*>& out) {
    // An inactive object cuts off its whole branch; a disabled button is only left out itself, and
    // its children are still searched.
    if (!go->activeInHierarchy()) return;
    if (Button* b = go->GetComponent<Button>(); b && b->enabled()) out.push_back(b);
    for (Transform* child : go->transform()->children()) CollectButtons(child->gameObject(), out);
}

void Press(Button* button) {
    PointerEventData e;
    e.pointerId = kKeysPointer;
    if (auto* rt = button->GetComponent<RectTransform>())
        e.position = e.pressPosition = rt->ScreenRect().center();
    button->OnPointerDown(e);
    button->OnPointerUp(e);
    button->OnPointerClick(e);
}

}  // namespace

GameObject* WindowKeys::Topmost(const std::vector<GameObject*>& openWindows) {
    GameObject* top = nullptr;
    std::vector<int> topOrder;
    for (GameObject* w : openWindows) {
        std::vector<int> order = DrawOrder(w->transform());
        if (!top || order > topOrder) {
            top = w;
            topOrder = std::move(order);
        }
    }
    return top;
}

Button* WindowKeys::CloseButtonOf(GameObject* window) {
    std::vector<Button*> all;
    CollectButtons(window, all);
    // The names are the outer loop, so a CloseBtn wins over a NoBtn that stands earlier in the
    // hierarchy.
    for (std::string_view name : kCloseNames)
        for (Button* b : all)
            if (b->gameObject()->name() == name) return b;
    return nullptr;
}

std::vector<Button*> WindowKeys::ActionButtonsOf(GameObject* window) {
    std::vector<Button*> all;
    CollectButtons(window, all);
    std::erase_if(all, [](Button* b) { return IsCloseName(b->gameObject()->name()); });
    return all;
}

void WindowKeys::Update(const std::vector<GameObject*>& openWindows) {
    GameObject* top = Topmost(openWindows);
    // A focus belongs to one window: when another comes to the top, or the last one closes, it is
    // dropped, so Return cannot press a button of the window underneath.
    if (top != focusWindow.Get()) {
        focusWindow = Ref<GameObject>(top);
        focused.Reset();
    }
    if (top && focused && !focused->activeInHierarchy()) focused.Reset();
    if (!top) {
        ShowRing(nullptr);
        return;
    }
    if (Input::GetKeyDown("Escape") || Input::GetKeyDown("Pad East")) {
        if (Button* close = CloseButtonOf(top)) Press(close);
    } else if (Input::GetKeyDown("Pad South") || Input::GetKeyDown("Return")) {
        Button* target = focused ? focused->GetComponent<Button>() : nullptr;
        // With nothing focused, a lone action button is unambiguous and is pressed; with two or
        // more the key does nothing until the focus has been moved.
        if (!target) {
            std::vector<Button*> actions = ActionButtonsOf(top);
            if (actions.size() == 1) target = actions.front();
        }
        if (target) Press(target);
    } else if (Input::GetKeyDown("Pad Down") || Input::GetKeyDown("Pad Right")) {
        MoveFocus(top, 1);
    } else if (Input::GetKeyDown("Pad Up") || Input::GetKeyDown("Pad Left")) {
        MoveFocus(top, -1);
    }
    ShowRing(focused ? focused->GetComponent<Button>() : nullptr);
}

void WindowKeys::MoveFocus(GameObject* window, int step) {
    // The close button goes last, so it can be focused too although ActionButtonsOf leaves it out.
    std::vector<Button*> actions = ActionButtonsOf(window);
    if (Button* close = CloseButtonOf(window)) actions.push_back(close);
    if (actions.empty()) return;
    const int n = static_cast<int>(actions.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (focused.Get() == actions[static_cast<std::size_t>(i)]->gameObject()) at = i;
    // Without a focus, a step forward starts at the first button and a step back at the last.
    // Otherwise it wraps: % keeps the sign in C++, so for n = 3, at = 0, step = -1 the remainder
    // is -1, and adding n gives 2.
    const int next = at < 0 ? (step > 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
    focused = Ref<GameObject>(actions[static_cast<std::size_t>(next)]->gameObject());
}

void WindowKeys::ShowRing(Button* button) {
    auto* target = button ? button->GetComponent<RectTransform>() : nullptr;
    if (!target) {
        if (GameObject* r = ring.Get()) r->SetActive(false);
        return;
    }
    Transform* parent = button->transform()->parent();
    if (!ring) {
        GameObject* r = Engine::Get().CreateGameObject("FocusRing", parent);
        r->AddComponent<RectTransform>();
        Image* image = r->AddComponent<Image>();
        image->SetSprite("ui/sprites/rounded_white");
        image->SetType(Image::Type::Sliced);
        image->SetColor(kRingColor);
        image->SetRaycastTarget(false);
        ring = Ref<GameObject>(r);
    }
    GameObject* r = ring.Get();
    if (r->transform()->parent() != parent) r->transform()->SetParent(parent, false);
    // Drawn just before the button: behind it, round it.
    const int index = button->transform()->GetSiblingIndex();
    if (r->transform()->GetSiblingIndex() != index - 1) r->transform()->SetSiblingIndex(index);
    auto* rt = r->GetComponent<RectTransform>();
    rt->SetAnchorMin(target->anchorMin());
    rt->SetAnchorMax(target->anchorMax());
    rt->SetPivot(target->pivot());
    // Grown by the margin on every side, whatever the button's pivot.
    const Vec2 pivot = target->pivot();
    // Growing the size alone would spread unevenly round an off-centre pivot. With pivot.x = 0 the
    // shift is -14 and the width grows by 28, so the left edge moves out by 14 and the right edge
    // by -14 + 28 = 14; at 0.5 the shift is 0.
    rt->SetAnchoredPosition(target->anchoredPosition() +
                            Vec2(kRingMargin * (2 * pivot.x - 1), kRingMargin * (2 * pivot.y - 1)));
    rt->SetSizeDelta(target->sizeDelta() + Vec2(2 * kRingMargin, 2 * kRingMargin));
    r->SetActive(true);
}

}  // namespace hi
