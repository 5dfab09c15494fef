#pragma once
// A short message over everything, at the top of the screen, that goes by itself after a
// moment: "Not enough gems". One in the scene (on the canvas's last child); Show finds it.
//
//   Toast::Show("Not enough gold");

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hi {

class Text;

class Toast final : public Component {
public:
    // Shows `text` for a moment (again from the start if it shows already); nothing without a toast.
    static void Show(const std::string& text);
    // The toast's text while it shows, else empty (for the state line).
    static std::string Shown();

    void Awake() override;
    void OnDestroy() override;
    void Reflect(FieldVisitor& v) override;

    Ref<GameObject> m_Pill;
    Ref<Text> m_Text;

    static constexpr float kSeconds = 1.5f;

private:
    void Hide();
};

}  // namespace hi
