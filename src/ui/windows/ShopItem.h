#pragma once
// One row of the upgrade window: the level bar, the price, and a buy button (enough gold) or
// a rewarded-video button (not enough), or the maximum notice. The row keeps its gold
// subscription for its whole life, so rows of a closed window stay in step with the gold.

#include "economy/Upgrades.h"
#include "events/EventManager.h"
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

    // Which upgrade the row stands for (stored in the scene as its number, "index").
    Upgrade upgrade = Upgrade::BladeCount;
    Ref<Slider> m_Slider;
    Ref<Text> m_CostGoldText;
    Ref<GameObject> m_MaxNotice;
    Ref<GameObject> m_BuyBtn;
    Ref<GameObject> m_RVBtn;

    // The upgrade's saved level (the row keeps none of its own).
    int CurLevel() const;

private:
    void Init();
    void GoldUpdate(const EventArgs&) { SetProgress(); }
    void SetProgress();
    int GetCost() const;
    void OnRVBtnClick();

    Subscription goldSub;
};

}  // namespace hi
