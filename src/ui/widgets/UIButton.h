#pragma once
// The game's button: the engine's button that sounds the game's click when it is pressed
// (unless the player turned sound off).

#include <string>

#include "platform/ui/Button.h"

namespace hi {

class UIButton final : public Button {
public:
    void Start() override;
    void Reflect(FieldVisitor& v) override;

    // Sound clip resource path, kept for content that names one; every button plays the click.
    std::string m_ClickSound;

private:
    void OnClick();
};

}  // namespace hi
