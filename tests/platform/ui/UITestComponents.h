#pragma once
// Components that record what the UI sends them.

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/ui/PointerEvents.h"

namespace hi::test {

// Every pointer event, as "tag:event", in order.
std::vector<std::string>& PointerLogLines();

// Takes presses, drags and releases, as the joystick does.
class PointerLog : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IDragHandler {
public:
    std::string tag = "p";
    PointerEventData last;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void Reflect(FieldVisitor& v) override { v.Field("tag", tag); }
};

// A window with button handlers that scene files bind by name.
class ClickWindow : public Component {
public:
    std::vector<std::string> clicks;
    void OnOkBtnClick() { clicks.push_back("ok"); }
    void OnCloseBtnClick() {
        clicks.push_back("close");
        gameObject()->SetActive(false);
    }
};

}  // namespace hi::test
