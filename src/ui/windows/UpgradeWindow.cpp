/*
 * Switches between the three upgrade pages and marks the chosen tab. Each tab handler shows its
 * page, stores its number in selectIndex and then calls ShowBtns, which reads that number. The
 * trolley page has its own state, worked out by ShowTrolleyInfo from the A/B switch and the save.
 */
#include "ui/windows/UpgradeWindow.h"

#include "config/ABTestManager.h"
#include "config/ScenePaths.h"
#include "platform/scene/Engine.h"
#include "platform/ui/ClickHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "save/UserData.h"

namespace hi {

static const ComponentRegistration<UpgradeWindow> kRegistration("UpgradeWindow");
static const ClickHandlerRegistration<UpgradeWindow> kClose(handlers::OnCloseBtnClick,
                                                            &UpgradeWindow::OnCloseBtnClick);
static const ClickHandlerRegistration<UpgradeWindow> kSaw(handlers::OnSawBtnClick,
                                                          &UpgradeWindow::OnSawBtnClick);
static const ClickHandlerRegistration<UpgradeWindow> kTruck(handlers::OnTruckBtnClick,
                                                            &UpgradeWindow::OnTruckBtnClick);
static const ClickHandlerRegistration<UpgradeWindow> kTrolley(handlers::OnTrolleyBtnClick,
                                                              &UpgradeWindow::OnTrolleyBtnClick);

namespace {
void Show(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.Get()) g->SetActive(on);
}
}  // namespace

void UpgradeWindow::Reflect(FieldVisitor& v) {
    v.Field("m_SawViewport", m_SawViewport);
    v.Field("m_TruckViewport", m_TruckViewport);
    v.Field("m_TrolleyViewport", m_TrolleyViewport);
    v.Field("m_ScrollRect", m_ScrollRect);
    v.Field("m_Btns", m_Btns);
    v.Field("m_TrolleyUnlock", m_TrolleyUnlock);
    v.Field("m_TrolleyLock", m_TrolleyLock);
    v.Field("m_ComingSoon", m_ComingSoon);
}

void UpgradeWindow::OnEnable() {
    // The trolley may have been unlocked while the window was closed, so its page is brought up to
    // date on each activation, whichever tab is chosen.
    ShowTrolleyInfo();
}

void UpgradeWindow::Start() {
    // The saw tab is chosen here and not in OnEnable; doing it there would throw away the player's
    // tab at each reopening.
    OnSawBtnClick();
}

void UpgradeWindow::OnCloseBtnClick() {
    gameObject()->SetActive(false);
}

void UpgradeWindow::ShowPages(bool saw, bool truck, bool trolley) {
    // All three pages are written on each switch, so the one shown before needs no separate
    // hiding.
    Show(m_SawViewport, saw);
    Show(m_TruckViewport, truck);
    Show(m_TrolleyViewport, trolley);
}

void UpgradeWindow::OnSawBtnClick() {
    ShowPages(true, false, false);
    // The numbers 0, 1 and 2 are positions in m_Btns. Reordering that list in the scene without
    // changing them would mark the wrong tab.
    selectIndex = 0;
    ShowBtns();
}

void UpgradeWindow::OnTruckBtnClick() {
    ShowPages(false, true, false);
    selectIndex = 1;
    ShowBtns();
}

void UpgradeWindow::OnTrolleyBtnClick() {
    ShowPages(false, false, true);
    ShowTrolleyInfo();
    selectIndex = 2;
    ShowBtns();
}

void UpgradeWindow::ShowBtns() {
    for (std::size_t i = 0; i < m_Btns.size(); ++i) {
        // An empty slot or a button without an image is skipped, and the others keep their
        // positions. With selectIndex 1, button 1 gets 0.8 in all four channels and the others
        // 1.0.
        GameObject* btn = m_Btns[i].Get();
        Image* image = btn ? btn->GetComponent<Image>() : nullptr;
        if (!image) continue;
        // The selected tab is the dimmed one, alpha too.
        const float k = static_cast<int>(i) == selectIndex ? 0.8f : 1.0f;
        image->SetColor(Color{k, k, k, k});
    }
}

void UpgradeWindow::ShowTrolleyInfo() {
    // Exactly one of the three objects is meant to be on. While the switch is off, "coming soon"
    // wins and the saved unlock is not consulted, so even a player who owns the trolley sees
    // neither its rows nor its lock.
    if (ABTestManager::Instance()->GetAB_GemAndTrolley_switch()) {
        Show(m_ComingSoon, false);
        const bool unlocked = UserData::Instance().IsUnlockTrolley();
        Show(m_TrolleyUnlock, unlocked);
        Show(m_TrolleyLock, !unlocked);
    } else {
        Show(m_ComingSoon, true);
        Show(m_TrolleyUnlock, false);
        Show(m_TrolleyLock, false);
    }
}

}  // namespace hi
