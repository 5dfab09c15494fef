/*
 * Draws one pet entry and handles its click. ShowInfo() redraws everything from the config and the
 * saved data, and it runs after Init(), on enabling, on every gem update and after a video
 * purchase. A click on an owned pet broadcasts UI_ClickPet, while a click on any other pet goes to
 * BuyPet(), which takes the video or the gem path by the pet's unlock type. Both paths finish in
 * Bought(), whose first broadcast is the same as a click on an owned pet, so a new pet is
 * announced as selected at once.
 */
#include "ui/shop/PetItem.h"

#include "ads/SDKManager.h"
#include "config/ConstantDefine.h"
#include "config/ScenePaths.h"
#include "economy/VideoRewards.h"
#include "economy/shop/PetShop.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/ClickHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIMaterial.h"
#include "save/UserData.h"
#include "ui/widgets/PriceButton.h"

namespace hi {
namespace {

const ComponentRegistration<PetItem> kRegistration("PetItem");
const ClickHandlerRegistration<PetItem> kBg(handlers::OnBgBtnClick, &PetItem::OnBgBtnClick);

}  // namespace

void PetItem::Reflect(FieldVisitor& v) {
    v.Field("m_NumText", m_NumText);
    v.Field("m_Icon", m_Icon);
    v.Field("m_BgBtnIcon", m_BgBtnIcon);
    v.Field("m_UnlockBg", m_UnlockBg);
    v.Field("m_FarmConfigAsset", m_FarmConfigAsset);
    v.Field("m_GemUnlock", m_GemUnlock);
    v.Field("m_RVUnlock", m_RVUnlock);
    v.Field("m_CostNumText", m_CostNumText);
}

const FarmConfigAsset* PetItem::Config() const {
    return FarmConfigAsset::Get(m_FarmConfigAsset);
}

void PetItem::OnEnable() {
    gemSub = EventManager::Instance().Subscribe(EventDefine::data_gemUpdate,
                                                CallBack::Bind<&PetItem::GemUpdate>(this));
    // An id of -1 means Init() has not run yet. After that, each enabling redraws, because gem
    // updates are not heard while the entry is disabled.
    if (id != -1) ShowInfo();
}

void PetItem::OnDisable() {
    gemSub.Reset();
}

void PetItem::Init(int index) {
    id = index;
    ShowInfo();
}

void PetItem::ShowInfo() {
    const FarmConfigAsset* config = Config();
    // The id is checked only against PetCount(), so the config's per-pet lists must each hold at
    // least that many entries.
    if (!config || id < 0 || id >= config->PetCount()) return;
    if (Text* t = m_NumText.Get()) t->SetText(PetShop::FactorText(config->boostNum[id]));
    if (Image* icon = m_Icon.Get()) icon->SetSprite(config->icons[id]);
    // As an unsigned value, a negative quality becomes a huge number, so the single size test
    // below rejects it too and the background stays as it was.
    const auto quality = static_cast<std::size_t>(config->petQuality[id]);
    if (Image* bg = m_BgBtnIcon.Get(); bg && quality < config->petQualityBgs.size())
        bg->SetSprite(config->petQualityBgs[quality]);
    auto show = [](const Ref<GameObject>& go, bool on) {
        if (GameObject* g = go.Get()) g->SetActive(on);
    };
    const UserData& data = UserData::Instance();
    if (data.GetPetInfo(id)) {
        show(m_GemUnlock, false);
        show(m_RVUnlock, false);
        isOwner = true;
        show(m_UnlockBg, true);
        // Replaces the base boost written above with the factor the owned pet has reached.
        if (Text* t = m_NumText.Get()) t->SetText(PetShop::FactorText(PetShop::BoostFactor(*config, id)));
    } else {
        isOwner = false;
        const bool gem = config->unlcokTypes[id] == UnlcokType::GEM;
        show(m_GemUnlock, gem);
        show(m_RVUnlock, !gem);
        if (Text* t = m_CostNumText.Get(); t && gem) t->SetText(std::to_string(config->unlcokCost[id]));
        // The price look is set only for a pet sold for gems. An exact match counts as enough: 50
        // gems for a cost of 50 shows as affordable.
        if (PriceButton* price = PriceOf(m_GemUnlock); price && gem)
            price->SetAffordable(data.gem() >= config->unlcokCost[id]);
        show(m_UnlockBg, false);
    }
    // The ad layer names the grey material; the UI has one grey look for it.
    if (Image* icon = m_Icon.Get()) icon->SetMaterial(isOwner ? nullptr : UIMaterial::Grey());
}

void PetItem::OnBgBtnClick() {
    // Ownership is read from the saved data at the click, not from isOwner, which is only as fresh
    // as the last ShowInfo().
    if (UserData::Instance().GetPetInfo(id))
        EventManager::Instance().Broadcast(EventDefine::UI_ClickPet, {id});
    else
        BuyPet();
}

void PetItem::Bought() {
    EventManager::Instance().Broadcast(EventDefine::UI_ClickPet, {id});
    EventManager::Instance().Broadcast(EventDefine::data_unlockPet, {id});
}

void PetItem::BuyPet() {
    const FarmConfigAsset* config = Config();
    if (!config || id < 0 || id >= config->PetCount()) return;
    if (config->unlcokTypes[id] == UnlcokType::RV) {
        SDKManager* sdk = SDKManager::Instance();
        if (!sdk) return;
        // The entry may be gone when the video ends, so the callback holds a handle and tests it.
        Ref<PetItem> self(this);
        sdk->PlayRewardedVideo(
            [self](bool isRewarded) {
                Log::Info(std::string("BuyPet == ") + (isRewarded ? "True" : "False"));
                PetItem* item = self.Get();
                if (!item || !isRewarded) return;
                GrantVideoReward(VideoReward::Pet(item->id));
                // Redrawn explicitly here, where the gem path below relies on the gem update; it
                // comes before Bought() so the entry already looks owned when the events go out.
                item->ShowInfo();
                item->Bought();
            },
            std::string(ConstantDefine::Farm_UnlockPet));
        // The video decides the purchase later, so the gem path must not run for this pet.
        return;
    }
    // The gem change refreshes every item, this one now owned.
    if (PetShop::BuyWithGems(*config, id)) {
        Bought();
        return;
    }
    // Refuses only when gems are short of the cost.
    if (PriceButton* price = PriceOf(m_GemUnlock);
        price && UserData::Instance().gem() < config->unlcokCost[id])
        price->Refuse();
}

}  // namespace hi
