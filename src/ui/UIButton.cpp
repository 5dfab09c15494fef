#include "ui/UIButton.h"

#include "platform/scene/ComponentType.h"

namespace hi {
namespace {

const ComponentRegistration<UIButton> kRegistration("UIButton");

}  // namespace

void UIButton::Reflect(FieldVisitor& v) {
    Button::Reflect(v);
    v.Field("m_ClickSound", m_ClickSound);
}

void UIButton::Start() {
    Button::Start();
    onClick().AddListener([this] { OnClick(); }, this);
}

void UIButton::OnClick() {
    // Where the click sound will play once the game has sound.
    if (m_ClickSound.empty()) return;
}

}  // namespace hi
