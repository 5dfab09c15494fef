/*
 * Runs a two-page pet shop: a list of clickable pets and a detail page for the pet last clicked.
 * The list entries do not call the window; they broadcast UI_ClickPet with their id, and
 * ClickPetEvent() stores it in selectIndex, swaps the pages and fills the detail page. Both
 * upgrade handlers act on selectIndex and then redraw through ShowClickPetInfo(), which reads the
 * level and factor afresh from PetShop. The window listens for clicks only while it is enabled.
 */
#include "ui/shop/FarmWindow.h"

#include "ads/SDKManager.h"
#include "config/ConstantDefine.h"
#include "config/ScenePaths.h"
#include "economy/VideoRewards.h"
#include "economy/shop/PetShop.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/ClickHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "save/UserData.h"
#include "ui/shop/PetItem.h"
#include "ui/shop/UIGridLayout.h"
#include "ui/widgets/PriceButton.h"

namespace hi {
namespace {

const ComponentRegistration<FarmWindow> kRegistration("FarmWindow");
const ClickHandlerRegistration<FarmWindow> kBack(handlers::OnBackBtnClick, &FarmWindow::OnBackBtnClick);
const ClickHandlerRegistration<FarmWindow> kClose(handlers::OnCloseBtnClick, &FarmWindow::OnCloseBtnClick);
const ClickHandlerRegistration<FarmWindow> kGemUp(handlers::OnGemUpgradeBtnClick,
                                                  &FarmWindow::OnGemUpgradeBtnClick);
const ClickHandlerRegistration<FarmWindow> kRVUp(handlers::OnRVUpgradeBtnClick,
                                                 &FarmWindow::OnRVUpgradeBtnClick);
const ClickHandlerRegistration<FarmWindow> kRV(handlers::OnRVBtnClick, &FarmWindow::OnRVBtnClick);
const ClickHandlerRegistration<FarmWindow> kGem(handlers::OnGemBtnClick, &FarmWindow::OnGemBtnClick);

}  // namespace

void FarmWindow::Reflect(FieldVisitor& v) {
    v.Field("m_ListRoot", m_ListRoot);
    v.Field("m_PetRoot", m_PetRoot);
    v.Field("m_PetItem", m_PetItem);
    v.Field("m_Icon", m_Icon);
    v.Field("m_NumText1", m_NumText1);
    v.Field("m_NumText2", m_NumText2);
    v.Field("m_UpgradeSlider", m_UpgradeSlider);
    v.Field("m_UpgradeCost", m_UpgradeCost);
    v.Field("m_UpgradeMaxObj", m_UpgradeMaxObj);
    v.Field("m_UpgradeObj", m_UpgradeObj);
    v.Field("m_MaxNumText", m_MaxNumText);
    v.Field("m_FarmConfigAsset", m_FarmConfigAsset);
}

void FarmWindow::ShowListPage() {
    if (GameObject* list = m_ListRoot.Get()) list->SetActive(true);
    if (GameObject* page = m_PetRoot.Get()) page->SetActive(false);
}

void FarmWindow::OnEnable() {
    // Each opening starts on the list, whichever page was showing when the window was closed.
    ShowListPage();
    clickPetSub = EventManager::Instance().Subscribe(EventDefine::UI_ClickPet,
                                                     CallBack::Bind<&FarmWindow::ClickPetEvent>(this));
}

void FarmWindow::OnDisable() {
    clickPetSub.Reset();
}

void FarmWindow::Start() {
    ShowListPage();
    ShowList();
}

// Adds six copies of the template without removing earlier ones, so a second call would double the
// list.
void FarmWindow::ShowList() {
    GameObject* templ = m_PetItem.Get();
    if (!templ) return;
    Transform* parent = templ->transform()->parent();
    for (int id = 0; id < 6; ++id) {
        GameObject* copy = Instantiate(templ, parent, true);
        copy->transform()->SetLocalScale(Vec3::One());
        copy->SetName("PetItem" + std::to_string(id));
        // Init() runs before the activation below, so the entry already has its id and content
        // when it is switched on.
        if (PetItem* item = copy->GetComponent<PetItem>()) item->Init(id);
        copy->SetActive(true);
    }
    // One layout pass, after the last copy is active. The parent is tested because a template at
    // the root has none.
    if (UIGridLayout* grid = parent ? parent->gameObject()->GetComponent<UIGridLayout>() : nullptr)
        grid->Layout();
}

void FarmWindow::ClickPetEvent(const EventArgs& ps) {
    // An event whose first argument is not an int is ignored. The id's range is checked later, in
    // ShowClickPetInfo(), before the config is indexed with it.
    if (ps.empty() || !std::holds_alternative<int>(ps[0])) return;
    selectIndex = std::get<int>(ps[0]);
    if (GameObject* list = m_ListRoot.Get()) list->SetActive(false);
    if (GameObject* page = m_PetRoot.Get()) page->SetActive(true);
    ShowClickPetInfo();
}

int FarmWindow::GetUpgradeCost() const {
    return PetShop::UpgradeCost(selectIndex);
}

void FarmWindow::ShowClickPetInfo() {
    const FarmConfigAsset* config = FarmConfigAsset::Get(m_FarmConfigAsset);
    // With no config or an id outside it, the page keeps what it last showed.
    if (!config || selectIndex < 0 || selectIndex >= config->PetCount()) return;
    if (Image* icon = m_Icon.Get()) icon->SetSprite(config->icons[selectIndex]);
    const int owned = PetShop::LevelOf(selectIndex);
    // BoostFactor() is asked only for an owned pet. A pet at level 0 is drawn as level 1 with a
    // factor of 1.
    const int level = owned > 0 ? owned : 1;
    const double factor = owned > 0 ? PetShop::BoostFactor(*config, selectIndex) : 1.0;
    if (Text* t = m_NumText1.Get()) t->SetText(PetShop::FactorText(factor));
    // The second text previews the next level: the current factor plus one level's boost.
    if (Text* t = m_NumText2.Get()) t->SetText(PetShop::FactorText(factor + PetShop::kBoostPerLevel));
    // Set without notifying, so that drawing the level does not pass for a change made on the
    // slider.
    if (Slider* s = m_UpgradeSlider.Get()) s->SetValueWithoutNotify(static_cast<float>(level));
    const int cost = GetUpgradeCost();
    if (Text* t = m_UpgradeCost.Get()) t->SetText(std::to_string(cost));
    if (PriceButton* price = PriceOf(m_UpgradeObj, "GemUpgradeBtn"))
        price->SetAffordable(UserData::Instance().gem() >= cost);
    // From kMaxLevel on, the maximum view takes the place of the upgrade controls, so the cost and
    // next factor written above are not seen; one level lower the controls still show.
    const bool max = level >= PetShop::kMaxLevel;
    if (GameObject* g = m_UpgradeMaxObj.Get()) g->SetActive(max);
    if (GameObject* g = m_UpgradeObj.Get()) g->SetActive(!max);
    if (Text* t = m_MaxNumText.Get(); t && max) t->SetText(PetShop::FactorText(factor));
}

void FarmWindow::OnBackBtnClick() {
    ShowListPage();
}

void FarmWindow::OnCloseBtnClick() {
    gameObject()->SetActive(false);
}

void FarmWindow::OnGemUpgradeBtnClick() {
    if (PetShop::UpgradeWithGems(selectIndex)) {
        ShowClickPetInfo();
        return;
    }
    // The button refuses only when the gems are short of the cost, the same comparison that sets
    // its look in ShowClickPetInfo().
    if (PriceButton* price = PriceOf(m_UpgradeObj, "GemUpgradeBtn");
        price && UserData::Instance().gem() < GetUpgradeCost())
        price->Refuse();
}

void FarmWindow::OnRVUpgradeBtnClick() {
    SDKManager* sdk = SDKManager::Instance();
    if (!sdk) return;
    // The video ends later, when the window may be gone; the handle lets the callback find that
    // out before it reads selectIndex.
    Ref<FarmWindow> self(this);
    sdk->PlayRewardedVideo(
        [self](bool isRewarded) {
            Log::Info(std::string("OnRVBtnClick == ") + (isRewarded ? "True" : "False"));
            FarmWindow* w = self.Get();
            if (!w || !isRewarded) return;
            // The pet on the page when the video ends.
            GrantVideoReward(VideoReward::PetLevel(w->selectIndex));
            w->ShowClickPetInfo();
        },
        std::string(ConstantDefine::Farm_UpgradePet));
}

void FarmWindow::OnRVBtnClick() {
    SDKManager* sdk = SDKManager::Instance();
    if (!sdk) return;
    // The callback captures nothing of the window, so this grant does not depend on the window
    // still being there when the video ends.
    sdk->PlayRewardedVideo(
        [](bool isRewarded) {
            Log::Info(std::string("OnRVBtnClick == ") + (isRewarded ? "True" : "False"));
            if (isRewarded) GrantVideoReward(VideoReward::FarmGems());
        },
        std::string(ConstantDefine::Farm_Extra_Gem));
}

}  // namespace hi
