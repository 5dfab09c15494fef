#pragma once
// Button handlers by name, so a scene file can bind a button to a component's method.
//
// The component's file registers each public handler once, next to its component
// registration:
//   static const ComponentRegistration<MainWindow> kReg("MainWindow");
//   static const ClickHandlerRegistration<MainWindow> kSetting("OnSettingBtnClick",
//                                                              &MainWindow::OnSettingBtnClick);
// and the button names it (see Button.h):
//   {"type": "Button", "onClick": ["OnSettingBtnClick"]}

#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"

namespace hi {

class ClickHandlers {
public:
    // Calls `method` on the first component of `go` that has it registered; false if none.
    static bool Call(GameObject& go, std::string_view method);
    static bool Has(const GameObject& go, std::string_view method);
    // The nearest object from `from` up through its parents that has `method`, or nullptr.
    static GameObject* FindUpward(GameObject& from, std::string_view method);

    // Registration: `handles` tells whether a component has the method, `call` runs it.
    static void Add(std::string method, std::function<bool(const Component& c)> handles,
                    std::function<void(Component& c)> call);
};

template <class T>
struct ClickHandlerRegistration {
    ClickHandlerRegistration(const char* method, void (T::*fn)()) {
        ClickHandlers::Add(
            method, [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
            [fn](Component& c) { (static_cast<T&>(c).*fn)(); });
    }
};

}  // namespace hi
