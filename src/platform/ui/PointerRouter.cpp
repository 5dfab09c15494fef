#include "platform/ui/PointerRouter.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UITree.h"

namespace hi {
namespace {

// The flip is its own inverse: in a window 720 high, y 100 becomes 620 and 620 becomes 100.
// HitObject uses the same sum to go back.
Vec2 ToUISpace(Vec2 windowPixel) {
    return {windowPixel.x, Input::ScreenSize().y - windowPixel.y};
}

// The nearest enabled component implementing I at or above `go`.
template <class I>
Component* NearestHandler(GameObject* go) {
    // A disabled handler does not stop the climb; the next enabled one further up is taken.
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (Component* c : t->gameObject()->GetComponents<Component>())
            if (dynamic_cast<I*>(c) && c->isActiveAndEnabled()) return c;
    return nullptr;
}

// `r` as an I while its component is alive, active and enabled.
template <class I>
I* Live(const Ref<Component>& r) {
    Component* c = r.Get();
    return c && c->isActiveAndEnabled() ? dynamic_cast<I*>(c) : nullptr;
}

GameObject* HitObject(Vec2 ui) {
    Graphic* g = RaycastTopmost({ui.x, Input::ScreenSize().y - ui.y});
    return g ? g->gameObject() : nullptr;
}

}  // namespace

bool PointerRouter::IsHeld(int pointerId) const {
    return std::any_of(presses_.begin(), presses_.end(),
                       [pointerId](const Press& p) { return p.id == pointerId; });
}

void PointerRouter::Route() {
    const std::vector<PointerState>& pointers = Input::Pointers();
    // A press whose pointer Input no longer knows (a reset) ends without events.
    std::erase_if(presses_, [&](const Press& p) {
        return std::none_of(pointers.begin(), pointers.end(),
                            [&](const PointerState& s) { return s.id == p.id; });
    });
    // Handlers may inject input or load scenes; work on a copy of this frame's pointers.
    std::vector<PointerState> now = pointers;
    for (const PointerState& s : now) {
        Vec2 ui = ToUISpace(s.position);
        // Searched afresh after handlers have run, since they can change presses_ and leave an
        // older iterator invalid.
        auto find = [&] {
            return std::find_if(presses_.begin(), presses_.end(),
                                [&](const Press& p) { return p.id == s.id; });
        };
        if (s.pressedThisFrame) {
            // Released and pressed again within one frame: the old press ends first.
            if (auto it = find(); it != presses_.end()) {
                // Copied and erased before End, so a handler that asks IsHeld or calls CancelAll
                // finds this press already gone and it is not ended twice.
                Press old = *it;
                presses_.erase(it);
                End(old, ui);
            }
            Begin(s.id, ui);
            // A tap that fits in one frame gets both its press and its release in this pass.
            if (s.releasedThisFrame && !s.down)
                if (auto it = find(); it != presses_.end()) {
                    Press p = *it;
                    presses_.erase(it);
                    End(p, ui);
                }
            continue;
        }
        auto it = find();
        if (it == presses_.end()) continue;
        if (s.down) {
            Move(*it, ui);
        } else if (s.releasedThisFrame) {
            Press p = *it;
            presses_.erase(it);
            End(p, ui);
        }
    }
}

void PointerRouter::CancelAll() {
    // The list is emptied before any handler runs, so a nested CancelAll has nothing left to end.
    std::vector<Press> ended = std::move(presses_);
    presses_.clear();
    for (Press& p : ended) {
        p.data.delta = {};
        if (auto* up = Live<IPointerUpHandler>(p.up)) up->OnPointerUp(p.data);
        if (p.dragging)
            if (auto* end = Live<IEndDragHandler>(p.drag)) end->OnEndDrag(p.data);
    }
}

void PointerRouter::Begin(int id, Vec2 ui) {
    GameObject* hit = HitObject(ui);
    if (!hit) return;
    Press p;
    p.id = id;
    p.data.pointerId = id;
    p.data.position = p.data.pressPosition = ui;
    p.down = NearestHandler<IPointerDownHandler>(hit);
    p.up = NearestHandler<IPointerUpHandler>(hit);
    p.click = NearestHandler<IPointerClickHandler>(hit);
    p.drag = NearestHandler<IDragHandler>(hit);
    // An element that a finger holds is that finger's until it lifts: a second finger on it
    // (a thumb beside the one steering the joystick) neither moves nor releases it.
    for (const Press& other : presses_)
        for (const Ref<Component>* mine : {&p.down, &p.up, &p.click, &p.drag})
            if (*mine &&
                (*mine == other.down || *mine == other.up || *mine == other.click || *mine == other.drag))
                return;
    presses_.push_back(p);
    if (auto* h = Live<IPointerDownHandler>(p.down)) h->OnPointerDown(p.data);
}

void PointerRouter::Move(Press& p, Vec2 ui) {
    if (ui == p.data.position) return;
    Vec2 last = p.data.position;
    p.data.position = ui;
    auto* drag = Live<IDragHandler>(p.drag);
    if (!drag) return;
    if (!p.dragging) {
        // The drag handler that also took the press (a joystick) drags at once; another one
        // (a scroll view under a button) waits for a clear movement and then takes over.
        Component* pressOwner = p.down ? p.down.Get() : p.click.Get();
        bool own = !pressOwner || pressOwner == p.drag.Get();
        // Measured from the press point, not from the last position, so slow movement adds up. At
        // 6 pixels nothing is sent; at 12 the drag begins, and its first delta is the full 12
        // because last is set back to the press point.
        if (!own && (ui - p.data.pressPosition).Magnitude() < kDragThreshold) return;
        if (!own) {
            if (auto* up = Live<IPointerUpHandler>(p.up)) up->OnPointerUp(p.data);
            p.up.Reset();
            p.clickEligible = false;
            last = p.data.pressPosition;
        }
        p.dragging = p.data.dragging = true;
        p.data.delta = ui - last;
        if (auto* begin = dynamic_cast<IBeginDragHandler*>(p.drag.Get())) begin->OnBeginDrag(p.data);
    } else {
        p.data.delta = ui - last;
    }
    if (auto* d = Live<IDragHandler>(p.drag)) d->OnDrag(p.data);
}

void PointerRouter::End(Press& p, Vec2 ui) {
    // Brings the drag up to the release position first. This last step can itself pass the
    // threshold, and then no click follows.
    Move(p, ui);
    p.data.delta = {};
    if (auto* up = Live<IPointerUpHandler>(p.up)) up->OnPointerUp(p.data);
    if (p.dragging)
        if (auto* end = Live<IEndDragHandler>(p.drag)) end->OnEndDrag(p.data);
    if (!p.clickEligible || !p.click) return;
    // The handlers are compared, not the objects hit, so releasing over another child of the same
    // button still clicks.
    if (NearestHandler<IPointerClickHandler>(HitObject(ui)) != p.click.Get()) return;
    if (auto* click = Live<IPointerClickHandler>(p.click)) click->OnPointerClick(p.data);
}

}  // namespace hi
