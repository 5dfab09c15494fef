#pragma once
// Diagnostic screen: requests a rewarded video by hand and shows whether one is ready and
// whether the last test was rewarded, as "Yes/No". The label turns slowly so a frozen
// screen is easy to tell from a running one.

#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hi {

class TestSdk final : public Component {
public:
    Ref<Image> image;
    Ref<Text> text;

    // Bound to the screen's test button. Pauses the game; with no video ready the request is
    // dropped and the game stays paused until a later test completes.
    void OnTestBtnClick();
    // What the label shows; empty without a label.
    std::string GetText() const { return text ? text->text() : std::string(); }
    bool GetIsReward() const { return isReward; }

    void FixedUpdate() override;
    void Reflect(FieldVisitor& v) override;

private:
    bool isReward = false;
};

}  // namespace hi
