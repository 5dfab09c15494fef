// An upgrade row as the player sees it: the buy button while the gold pays the price, the
// video button while it does not, the maximum notice at the last level; and the window's tabs.

#include <gtest/gtest.h>

#include "config/ConstantDefine.h"
#include "economy/buildings/UpgradeShop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "save/UserData.h"
#include "support/HarvestRig.h"
#include "support/ScopedUserData.h"
#include "ui/windows/ShopItem.h"
#include "ui/windows/UpgradeWindow.h"

namespace hi::test {
namespace {

// Drives one ShopItem row through its three states and one UpgradeWindow through closing and
// reopening, both wired by hand from bare objects. The row reads its level and gold from the
// scoped UserData, so that data is set up before the row exists. After the first frames, changes
// in gold and calls to the click handler move the row on, and the checks follow with no frame in
// between. The window test is about what outlives deactivation: the chosen tab, its page and its
// colour.
TEST(UpgradeRow, ShowsBuyWhileTheGoldPaysVideoWhileNotAndTheMaximumAtTheEnd) {
    HarvestRig rig;
    // The price of going from level 10 to 11, the last purchase there is.
    const int price = UpgradeShop::GetCost(Upgrade::BladeCount, 10);
    // One purchase from the maximum, half a coin short of its price.
    ScopedUserData progress({{ConstantDefine::Blade_CountLevel, 10},
                             {ConstantDefine::Data_gold, static_cast<float>(price) - 0.5f}});
    UserData& data = progress.data();

    GameObject* row = rig.engine.CreateGameObject("Row0");
    auto child = [&](const char* name) { return rig.engine.CreateGameObject(name, row->transform()); };
    GameObject* buy = child("BuyBtn");
    GameObject* rv = child("RVBtn");
    rv->AddComponent<Button>();
    GameObject* max = child("MaxNotice");
    auto* cost = child("Cost")->AddComponent<Text>();
    auto* slider = child("Level")->AddComponent<Slider>();
    auto* item = row->AddComponent<ShopItem>();
    item->upgrade = Upgrade::BladeCount;
    item->m_BuyBtn = Ref<GameObject>(buy);
    item->m_RVBtn = Ref<GameObject>(rv);
    item->m_MaxNotice = Ref<GameObject>(max);
    item->m_CostGoldText = Ref<Text>(cost);
    item->m_Slider = Ref<Slider>(slider);
    // The references are all set before the first frame runs, and these few frames bring the row
    // to its first shown state.
    rig.Run(0.05f);

    EXPECT_EQ(cost->text(), std::to_string(price));
    EXPECT_FALSE(buy->activeSelf()) << "half a coin short";
    EXPECT_TRUE(rv->activeSelf());
    EXPECT_FALSE(max->activeSelf());
    // The bar runs from level 1 to the maximum of 11, so level 10 reads (10 - 1) / (11 - 1) = 0.9.
    EXPECT_NEAR(slider->value(), 0.9f, 1e-6f);

    // A float holds halves exactly below 2^23, so for a price in that range the gold now equals it
    // exactly and the test sits right on the boundary.
    data.AddGold(0.5f);  // the gold broadcast refreshes the row
    EXPECT_TRUE(buy->activeSelf()) << "gold equal to the price is enough";
    EXPECT_FALSE(rv->activeSelf());

    // Calls the handler directly. The purchase takes all the gold, and the row must change to the
    // maximum notice within this call, as no frame is run before the checks.
    item->OnBuyBtnClick();
    EXPECT_EQ(data.Blade_CountLevel(), 11);
    EXPECT_EQ(item->CurLevel(), 11);
    EXPECT_NEAR(data.gold(), 0, 1e-3f);
    EXPECT_TRUE(max->activeSelf());
    EXPECT_FALSE(buy->activeSelf());
    EXPECT_FALSE(rv->activeSelf());
    EXPECT_NEAR(slider->value(), 1, 1e-6f);
    EXPECT_EQ(cost->text(), std::to_string(price)) << "the price keeps its last value";
    item->OnBuyBtnClick();
    EXPECT_EQ(data.Blade_CountLevel(), 11) << "nothing to buy past the maximum";
}

TEST(UpgradeRow, TheWindowKeepsItsTabAndDimsTheChosenOne) {
    HarvestRig rig;
    GameObject* go = rig.engine.CreateGameObject("UpgradeWindow");
    // Inactive until the tabs and pages are wired, so the window first opens with everything it
    // switches between.
    go->SetActive(false);
    auto* w = go->AddComponent<UpgradeWindow>();
    GameObject* pages[3];
    // Order matters: m_Btns[i] must be the tab of pages[i], with saw 0, truck 1 and trolley 2,
    // because the selected index is checked against both.
    for (int i = 0; i < 3; ++i) {
        pages[i] = rig.engine.CreateGameObject("Page", go->transform());
        GameObject* tab = rig.engine.CreateGameObject("Tab", go->transform());
        // The window shows the choice through the colour of this image, which is read back at the
        // end.
        tab->AddComponent<Image>();
        w->m_Btns.emplace_back(tab);
    }
    w->m_SawViewport = Ref<GameObject>(pages[0]);
    w->m_TruckViewport = Ref<GameObject>(pages[1]);
    w->m_TrolleyViewport = Ref<GameObject>(pages[2]);
    go->SetActive(true);
    rig.Run(0.05f);
    EXPECT_TRUE(pages[0]->activeSelf());
    EXPECT_FALSE(pages[1]->activeSelf());
    w->OnTruckBtnClick();
    // Closing only deactivates the object. The component lives on, and the second activation must
    // come back to index 1 instead of the first page.
    w->OnCloseBtnClick();
    EXPECT_FALSE(go->activeSelf());
    go->SetActive(true);
    rig.Run(0.05f);
    EXPECT_EQ(w->SelectIndex(), 1) << "opened again on the truck tab";
    EXPECT_TRUE(pages[1]->activeSelf());
    EXPECT_FALSE(pages[0]->activeSelf());
    // The chosen tab is the dimmed one, with alpha lowered along with the colour; the other tabs
    // return to plain white.
    const Color dim{0.8f, 0.8f, 0.8f, 0.8f}, plain{1, 1, 1, 1};
    EXPECT_EQ(w->m_Btns[1]->GetComponent<Image>()->color(), dim);
    EXPECT_EQ(w->m_Btns[0]->GetComponent<Image>()->color(), plain);
}

}  // namespace
}  // namespace hi::test
