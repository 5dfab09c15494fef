#include "ui/widgets/UIButton.h"

#include "feedback/GameAudio.h"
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
    // Every button of the game sounds the same click; a button may name another sound later.
    GameAudio::Instance().PlayClick();
}

}  // namespace hi
