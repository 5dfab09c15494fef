/*
 * Draws one skin entry and turns its buttons into a use, a gem purchase, a video purchase or a
 * preview. Each action that succeeds ends in Clicked(), which marks this entry as the tapped one
 * and broadcasts UI_SelectSkin with its id. Every enabled entry hears that in SelectSkin(),
 * refreshes its buttons from the saved data and, unless it is the tapped one, returns to its
 * chosen or default background. The saved choice and the tapped mark are separate, which is what
 * makes a preview possible.
 */
#include "ui/shop/SkinItem.h"

#include <algorithm>
#include <string>

#include "ads/SDKManager.h"
#include "config/ABTestManager.h"
#include "config/ConstantDefine.h"
#include "config/ScenePaths.h"
#include "economy/VideoRewards.h"
#include "economy/shop/SkinShop.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/ClickHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "save/UserData.h"
#include "ui/widgets/PriceButton.h"

namespace hi {
namespace {

const ComponentRegistration<SkinItem> kRegistration("SkinItem");
const ClickHandlerRegistration<SkinItem> kUse(handlers::OnUseBtnClick, &SkinItem::OnUseBtnClick);
const ClickHandlerRegistration<SkinItem> kRV(handlers::OnRVBtnClick, &SkinItem::OnRVBtnClick);
const ClickHandlerRegistration<SkinItem> kGem(handlers::OnGemBtnClick, &SkinItem::OnGemBtnClick);
const ClickHandlerRegistration<SkinItem> kBg(handlers::OnBgBtnClick, &SkinItem::OnBgBtnClick);

}  // namespace

void SkinItem::Reflect(FieldVisitor& v) {
    v.Field("m_SkinId", m_SkinId);
    v.Field("m_UseBtn", m_UseBtn);
    v.Field("m_SelectedBtn", m_SelectedBtn);
    v.Field("m_AdRVBtn", m_AdRVBtn);
    v.Field("m_GemBtn", m_GemBtn);
    v.Field("m_LockedBtn", m_LockedBtn);
    v.Field("m_UnlockLevel", m_UnlockLevel);
    v.Field("m_GemUnlockNum", m_GemUnlockNum);
    v.Field("m_ImageBgBtn", m_ImageBgBtn);
    v.Field("m_ImageSelected", m_ImageSelected);
    v.Field("m_ImageDefault", m_ImageDefault);
    v.Field("m_ImageCurClick", m_ImageCurClick);
    v.Field("m_Icon", m_Icon);
    v.Field("m_SkinIcons", m_SkinIcons);
}

void SkinItem::OnEnable() {
    selectSkinSub = EventManager::Instance().Subscribe(EventDefine::UI_SelectSkin,
                                                       CallBack::Bind<&SkinItem::SelectSkin>(this));
}

void SkinItem::OnDisable() {
    selectSkinSub.Reset();
}

void SkinItem::Init(int id) {
    m_SkinId = id;
    RefreshBtnUI();
    ShowSelectInfo(id);
    ShowIcon();
}

void SkinItem::ShowIcon() {
    // Needed before the clamp below, which with an empty list would have an upper bound of -1,
    // under its lower bound of 0.
    if (m_SkinIcons.empty()) return;
    // Skin ids count from 1 and the icons from 0. With 5 icons, id 1 gives index 0, and id 9 gives
    // 8, cut to the last index, 4; id 0 is raised to index 0.
    const int i = std::clamp(m_SkinId - 1, 0, static_cast<int>(m_SkinIcons.size()) - 1);
    if (Image* icon = m_Icon.Get()) {
        icon->SetSprite(m_SkinIcons[i]);
        // Comes after the sprite is set, so that the size is taken from the new picture.
        icon->SetNativeSize();
    }
}

bool SkinItem::IsUnlock(int level) {
    return SkinShop::IsUnlock(level);
}

// The argument is not used: the entry compares its own m_SkinId with the saved choice. Setting the
// state here also ends an earlier CurClick, which makes the entry tappable again.
void SkinItem::ShowSelectInfo(int) {
    const bool chosen = m_SkinId == UserData::Instance().CurSelectSkinId();
    selectBtnState = chosen ? SelectBtnState::Selected : SelectBtnState::Default;
    if (Image* bg = m_ImageBgBtn.Get()) bg->SetSprite(chosen ? m_ImageSelected : m_ImageDefault);
}

void SkinItem::RefreshBtnUI() {
    const SkinInfo* skin = UserData::Instance().GetSkinDataById(m_SkinId);
    if (!skin) return;
    const ABTestManager* ab = ABTestManager::Instance();
    // Without a test manager the switch counts as off.
    const SkinOffer offer = SkinShop::OfferOf(*skin, ab && ab->GetAB_GemAndTrolley_switch());
    auto show = [](const Ref<GameObject>& go, bool on) {
        if (GameObject* g = go.Get()) g->SetActive(on);
    };
    // Each button is compared with the one offer, so at most one of the five is showing after
    // this.
    show(m_SelectedBtn, offer == SkinOffer::Selected);
    show(m_UseBtn, offer == SkinOffer::Use);
    show(m_GemBtn, offer == SkinOffer::Gems);
    show(m_AdRVBtn, offer == SkinOffer::Video);
    show(m_LockedBtn, offer == SkinOffer::Locked);
    if (offer == SkinOffer::Gems) {
        if (Text* t = m_GemUnlockNum.Get()) t->SetText(std::to_string(skin->gemUnlockNum));
        if (PriceButton* price = PriceOf(m_GemBtn))
            price->SetAffordable(UserData::Instance().gem() >= skin->gemUnlockNum);
    } else if (offer == SkinOffer::Video || offer == SkinOffer::Locked) {
        // The level is written for a video offer as well as for a locked skin.
        if (Text* t = m_UnlockLevel.Get()) t->SetText("Reach level " + std::to_string(skin->unlockLevel));
    }
}

void SkinItem::Clicked() {
    // The state and background are set before the broadcast, because this entry hears its own
    // event and SelectSkin() then leaves both alone.
    selectBtnState = SelectBtnState::CurClick;
    if (Image* bg = m_ImageBgBtn.Get()) bg->SetSprite(m_ImageCurClick);
    EventManager::Instance().Broadcast(EventDefine::UI_SelectSkin, {m_SkinId});
}

void SkinItem::SelectSkin(const EventArgs& ps) {
    if (ps.empty()) return;
    // Refreshed for every entry, the tapped one included, since a use or a purchase may change
    // which button each should show. For example, when skin 3 is used after skin 2, the entry of
    // skin 2 goes back from selected to use.
    RefreshBtnUI();
    // The tapped entry keeps its background; the others show chosen or default.
    if (!std::holds_alternative<int>(ps[0]) || std::get<int>(ps[0]) != m_SkinId) ShowSelectInfo(m_SkinId);
}

void SkinItem::OnUseBtnClick() {
    // The choice is saved before the broadcast, because the entries read it back while they handle
    // the event.
    UserData::Instance().SelectSkin(m_SkinId);
    Clicked();
}

void SkinItem::OnGemBtnClick() {
    if (SkinShop::BuyWithGems(m_SkinId)) {
        Clicked();
        return;
    }
    const SkinInfo* skin = UserData::Instance().GetSkinDataById(m_SkinId);
    // Refuses only when the skin is known and the gems are short of its price.
    if (PriceButton* price = PriceOf(m_GemBtn);
        price && skin && UserData::Instance().gem() < skin->gemUnlockNum)
        price->Refuse();
}

void SkinItem::OnRVBtnClick() {
    SDKManager* sdk = SDKManager::Instance();
    if (!sdk) return;
    // The shop destroys its entries when it closes, possibly before the video ends, so the
    // callback tests a handle.
    Ref<SkinItem> self(this);
    sdk->PlayRewardedVideo(
        [self](bool isRewarded) {
            Log::Info(std::string("SkinBtnClick == ") + (isRewarded ? "True" : "False"));
            SkinItem* item = self.Get();
            if (!item || !isRewarded) return;
            GrantVideoReward(VideoReward::Skin(item->m_SkinId));
            item->Clicked();
        },
        std::string(ConstantDefine::Skin_Unlock) + "_" + std::to_string(m_SkinId));
}

void SkinItem::OnBgBtnClick() {
    // A preview: the choice in the progress store stays as it is.
    if (selectBtnState == SelectBtnState::CurClick) return;
    Clicked();
}

}  // namespace hi
