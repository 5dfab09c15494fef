#pragma once
// A clickable element: press and release on it (without a drag taken over by a scroll view)
// raises onClick. While pressed, its target graphic is tinted; while not interactable it is
// tinted with the disabled colour, still takes presses (so nothing below it gets them) and
// never clicks.
//
// Binding handlers:
// - In code: `button->onClick().AddListener([this] { OnRVBtnClick(); }, this);`
// - In a scene file: "onClick" names handlers registered with ClickHandlerRegistration. Each
//   is looked up, when the button is clicked, on "onClickTarget" if that is set, else on the
//   button's own object and then up through its parents (the window the button sits in).
//   Scene handlers run first, then code listeners.
//
// JSON fields:
//   "interactable": true
//   "targetGraphic": {"ref": ID}        the graphic tinted; default the first on this object
//   "normalColor": [1, 1, 1, 1]         tints
//   "pressedColor": [0.78, 0.78, 0.78, 1]
//   "disabledColor": [0.78, 0.78, 0.78, 0.5]
//   "onClick": ["OnSettingBtnClick"]    handler names
//   "onClickTarget": {"ref": ID}        object whose components have those handlers
//   "pressedScale": 1                   the button's scale while held (0.95: it dips under
//                                       the finger and springs back on release)
//
// Each click by the pointer writes "click PATH" to the log at information level.
//
// Derived buttons (a button with a sound) override Start and call Button::Start first.

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace hi {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    Signal<>& onClick() { return onClick_; }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    Graphic* targetGraphic() const;
    bool isPressed() const { return pressed_; }

    // Runs the scene handlers and the listeners, as a click does (whatever interactable says).
    void Click();
    // The first handler name of the scene's that no component of the button's object or its
    // parents (or of its fixed target) handles, or empty when each is bound.
    std::string UnboundHandler() const;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void Reflect(FieldVisitor& v) override;

private:
    void ApplyTint();
    // Starts the dip (or the spring back) towards the scale for the current press state.
    void AimScale();

    Signal<> onClick_;
    Ref<Graphic> targetGraphic_;
    std::vector<std::string> onClickNames_;
    Ref<GameObject> onClickTarget_;
    Color normalColor_{1, 1, 1, 1};
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale_ = 1;
    Vec3 restScale_{1, 1, 1};  // the scale before the dip, given back on release
    bool scaling_ = false;     // easing towards the pressed or rest scale
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace hi
