#pragma once
// The island map: a vertical scroll of the 32 island entries, scrolled to the current
// island's page on every opening. After a travel it shows the loading overlay for a second
// and closes.

#include "events/EventManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hi {

class ScrollRect;

class MapWindow final : public Component {
public:
    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void OnCloseBtnClick();
    // The content's height position that shows island `level`: eight pages of four islands,
    // 1377 units a page, the fourth island of a page a little further up.
    static float JumpY(int level);

    Ref<GameObject> m_Loading;
    Ref<ScrollRect> m_ScrollView;

private:
    void Jump();
    void ChangeLevel(const EventArgs&);
    void LoadComplete();

    Subscription changeLevelSub;
};

}  // namespace hi
