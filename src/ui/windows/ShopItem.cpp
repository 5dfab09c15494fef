/*
 * Draws one upgrade's level and price and sells the next level for gold or for a watched video.
 * SetProgress redraws the row from UpgradeShop; it runs at Start, on each data_goldUpdate event
 * and after a purchase or reward. The row holds no level or price itself, so whatever changes the
 * saved level must lead to another SetProgress call.
 */
#include "ui/windows/ShopItem.h"

#include <string>

#include "ads/SDKManager.h"
#include "config/ScenePaths.h"
#include "economy/VideoRewards.h"
#include "economy/buildings/UpgradeShop.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClickHandlers.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "save/UserData.h"

namespace hi {

static const ComponentRegistration<ShopItem> kRegistration("ShopItem");
static const ClickHandlerRegistration<ShopItem> kBuy(handlers::OnBuyBtnClick, &ShopItem::OnBuyBtnClick);

void ShopItem::Reflect(FieldVisitor& v) {
    v.Field("index", upgrade);
    v.Field("m_Slider", m_Slider);
    v.Field("m_CostGoldText", m_CostGoldText);
    v.Field("m_MaxNotice", m_MaxNotice);
    v.Field("m_BuyBtn", m_BuyBtn);
    v.Field("m_RVBtn", m_RVBtn);
}

void ShopItem::OnEnable() {
    // One subscription for the row's life: it is never removed, so a second activation has
    // nothing to add.
    if (!goldSub)
        goldSub = EventManager::Instance().Subscribe(EventDefine::data_goldUpdate,
                                                     CallBack::Bind<&ShopItem::GoldUpdate>(this));
}

void ShopItem::Start() {
    Init();
    // The buy click arrives through the kBuy registration, while the video button gets its
    // listener here.
    if (GameObject* rv = m_RVBtn.Get())
        if (Button* button = rv->GetComponent<Button>())
            button->onClick().AddListener([this] { OnRVBtnClick(); }, this);
}

void ShopItem::Init() {
    if (Slider* slider = m_Slider.Get()) slider->SetValueWithoutNotify(0);
    SetProgress();
}

int ShopItem::CurLevel() const {
    return UpgradeShop::Level(upgrade);
}

int ShopItem::GetCost() const {
    return UpgradeShop::GetCost(upgrade);
}

void ShopItem::SetProgress() {
    if (Slider* slider = m_Slider.Get()) slider->SetValueWithoutNotify(UpgradeShop::SliderValue(CurLevel()));
    const int cost = GetCost();
    GameObject* maxNotice = m_MaxNotice.Get();
    GameObject* buy = m_BuyBtn.Get();
    GameObject* rv = m_RVBtn.Get();
    // A cost of -1 means there is no further level to sell. Otherwise exactly one of the two
    // buttons is on: at a cost of 300 the buy button shows if CanAfford(300) holds, else the video
    // button.
    if (cost != -1) {
        if (maxNotice) maxNotice->SetActive(false);
        const bool affordable = UpgradeShop::CanAfford(cost);
        if (buy) buy->SetActive(affordable);
        if (rv) rv->SetActive(!affordable);
        if (Text* text = m_CostGoldText.Get()) text->SetText(std::to_string(cost));
    } else {
        if (maxNotice) maxNotice->SetActive(true);
        if (buy) {
            buy->SetActive(false);
            if (rv) rv->SetActive(false);
        }
    }
}

void ShopItem::OnBuyBtnClick() {
    // A refused purchase leaves the row as it was. After a successful one the level has changed,
    // so bar, price and buttons are all read again.
    if (!UpgradeShop::BuyWithGold(upgrade, GetCost())) return;
    SetProgress();
}

void ShopItem::OnRVBtnClick() {
    SDKManager* sdk = SDKManager::Instance();
    if (!sdk) return;
    // The video ends long after this call returns, so the callback holds a Ref and checks it
    // instead of keeping a bare `this`.
    Ref<ShopItem> self(this);
    sdk->PlayRewardedVideo(
        [self](bool isRewarded) {
            Log::Info(std::string("upgrade video == ") + (isRewarded ? "True" : "False"));
            ShopItem* row = self.Get();
            if (!row || !isRewarded) return;
            // The reward is granted before the redraw, so SetProgress already reads the raised
            // level. Whether the row is still visible is not asked.
            GrantVideoReward(VideoReward::UpgradeLevel(row->upgrade));
            row->SetProgress();
        },
        std::string(UpgradeShop::Placement(upgrade)));
}

}  // namespace hi
