#pragma once
// The game's button: the engine's button with a click-sound reference. The click handler
// only looks whether a sound is set; the game plays no click sound yet.

#include <string>

#include "platform/ui/Button.h"

namespace hi {

class UIButton final : public Button {
public:
    void Start() override;
    void Reflect(FieldVisitor& v) override;

    // Sound clip resource path; empty: none.
    std::string m_ClickSound;

private:
    void OnClick();
};

}  // namespace hi
