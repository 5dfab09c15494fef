#pragma once
// The upgrade window: three tabs (saw, truck, trolley) of upgrade rows. It keeps the chosen
// tab between openings; the trolley page shows its rows, its lock, or "coming soon" while
// the trolley is switched off.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hi {

class ScrollRect;

class UpgradeWindow final : public Component {
public:
    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void Start() override;

    void OnCloseBtnClick();
    void OnSawBtnClick();
    void OnTruckBtnClick();
    void OnTrolleyBtnClick();

    int SelectIndex() const { return selectIndex; }

    Ref<GameObject> m_SawViewport;
    Ref<GameObject> m_TruckViewport;
    Ref<GameObject> m_TrolleyViewport;
    Ref<ScrollRect> m_ScrollRect;
    // Tab buttons in tab order, each with an image.
    std::vector<Ref<GameObject>> m_Btns;
    Ref<GameObject> m_TrolleyUnlock;
    Ref<GameObject> m_TrolleyLock;
    Ref<GameObject> m_ComingSoon;

private:
    void ShowPages(bool saw, bool truck, bool trolley);
    void ShowBtns();
    void ShowTrolleyInfo();

    int selectIndex = 0;
};

}  // namespace hi
