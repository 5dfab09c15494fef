#pragma once
// The welcome-back gift: gold on the first start of a new day, three times as much for a
// watched video. Opened by the HUD three seconds after start.

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hi {

class Text;

class WelcomeBackWindow final : public Component {
public:
    void OnRVBtnClick();
    void OnNoBtnClick();
    int GetGoldNum() const { return GoldNum; }

    void OnEnable() override;
    void Reflect(FieldVisitor& v) override;

    Ref<Text> m_GoldNumText;

private:
    void Init();
    // Pays the gift, tripled when `watched` a video, and closes the window.
    void Grant(bool watched);

    int GoldNum = 1000;
};

}  // namespace hi
