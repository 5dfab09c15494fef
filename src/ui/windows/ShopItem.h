#pragma once
// One row of the upgrade window: the level bar, the price, and a buy button (enough gold) or
// a rewarded-video button (not enough), or the maximum notice. The row keeps its gold
// subscription for its whole life, so rows of a closed window stay in step with the gold.

#include "core/EventManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hi {

class Slider;
class Text;

class ShopItem final : public Component {
public:
    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void Start() override;

    void OnBuyBtnClick();

    // Which upgrade the row stands for (UpgradeShop's indices).
    int index = 0;
    Ref<Slider> m_Slider;
    Ref<Text> m_CostGoldText;
    Ref<GameObject> m_MaxNotice;
    Ref<GameObject> m_BuyBtn;
    Ref<GameObject> m_RVBtn;

    int CurLevel() const { return curLevel; }

private:
    void Init();
    void GoldUpdate(const EventArgs&) { SetProgress(); }
    void SetProgress();
    int GetCost() const;
    void DoUpgrade();
    void OnRVBtnClick();

    int curLevel = 1;
    Subscription goldSub;
};

}  // namespace hi
