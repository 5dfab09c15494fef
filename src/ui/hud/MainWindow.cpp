/*
 * Keeps the play screen in step with saved data and world state by two routes. Bus events
 * subscribed in OnEnable redraw gems, stars, notices and booster buttons, while the load, the
 * island's progress and the closing of the star panel are polled in Update. Gold uses both: its
 * event only sets a flag, and LateUpdate redraws the counter, then keeps redrawing it until the
 * reward coins have landed. The offer buttons go through OfferBooster, which plays a video and
 * grants the reward if it was watched; buttons and timers then follow the booster events.
 */
#include "ui/hud/MainWindow.h"

#include <cmath>
#include <string>

#include "ads/SDKManager.h"
#include "config/ABTestManager.h"
#include "config/ConstantDefine.h"
#include "config/ScenePaths.h"
#include "economy/Balance.h"
#include "economy/BoosterKinds.h"
#include "economy/BoosterManager.h"
#include "economy/Rewards.h"
#include "economy/VideoRewards.h"
#include "economy/buildings/UpgradeShop.h"
#include "economy/cargo/CollectLogic.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/ClickHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "save/ComfortSettings.h"
#include "save/UserData.h"
#include "ui/UIManager.h"
#include "ui/hud/StarReward.h"
#include "ui/hud/UIRewardEffect.h"
#include "world/field/LevelManager.h"

namespace hi {
namespace {

// These objects are not used by name below; constructing them is what registers the component and
// ties each handler id to a member function. A new button handler needs its own line here.
const ComponentRegistration<MainWindow> kRegistration("MainWindow");
const ClickHandlerRegistration<MainWindow> kSetting(handlers::OnSettingBtnClick,
                                                    &MainWindow::OnSettingBtnClick);
const ClickHandlerRegistration<MainWindow> kSell(handlers::OnSellBoosterBtnClick,
                                                 &MainWindow::OnSellBoosterBtnClick);
const ClickHandlerRegistration<MainWindow> kCapacity(handlers::OnInfiniteCapacityBtnClick,
                                                     &MainWindow::OnInfiniteCapacityBtnClick);
const ClickHandlerRegistration<MainWindow> kDamage(handlers::OnInfiniteDamageBtnClick,
                                                   &MainWindow::OnInfiniteDamageBtnClick);
const ClickHandlerRegistration<MainWindow> kGold(handlers::OnExtraGoldBtnClick,
                                                 &MainWindow::OnExtraGoldBtnClick);
const ClickHandlerRegistration<MainWindow> kGem(handlers::OnExtraGemBtnClick,
                                                &MainWindow::OnExtraGemBtnClick);

// An unset or vanished reference is skipped, so callers can switch any optional part of the HUD
// without testing for it first.
void SetShown(const Ref<GameObject>& go, bool shown) {
    if (GameObject* g = go.Get()) g->SetActive(shown);
}

// A counter that changed pops: 1.15 times its size, back to 1 over 0.15 s.
void Pop(Text* label) {
    if (!label || ComfortSettings::Instance().IsOn(Comfort::ReducedMotion)) return;
    Transform* t = label->transform();
    Tweens::KillAll(t);
    // The scale is set outright, not multiplied, so two changes in quick succession both start at
    // 1.15 and never build up to 1.32.
    t->SetLocalScale({1.15f, 1.15f, 1});
    // One number drives the tween: it is read from x and written to x and y together, which keeps
    // the label's proportions while it shrinks back.
    DoValue([t] { return t->localScale().x; }, [t](float s) { t->SetLocalScale({s, s, 1}); }, 1.0f, 0.15f);
}

}  // namespace

// Hands each scene reference to the visitor together with its name as text. A new Ref member has
// to be added here too, or the visitor never sees it.
void MainWindow::Reflect(FieldVisitor& v) {
    v.Field("m_GoldText", m_GoldText);
    v.Field("m_GemText", m_GemText);
    v.Field("m_GemParent", m_GemParent);
    v.Field("m_StarRewardGemIcon", m_StarRewardGemIcon);
    v.Field("m_StarRewardGoldIcon", m_StarRewardGoldIcon);
    v.Field("m_SliderCapacity", m_SliderCapacity);
    v.Field("m_CapacityNum", m_CapacityNum);
    v.Field("m_SliderLevel", m_SliderLevel);
    v.Field("m_IslandText", m_IslandText);
    v.Field("m_Stars", m_Stars);
    v.Field("m_NextLevelUnlocked", m_NextLevelUnlocked);
    v.Field("m_UIFullAnim", m_UIFullAnim);
    v.Field("m_SellBoosterTime", m_SellBoosterTime);
    v.Field("m_SellBoosterBtn", m_SellBoosterBtn);
    v.Field("m_SellBoosterText", m_SellBoosterText);
    v.Field("m_InfiniteCapacityBoosterTime", m_InfiniteCapacityBoosterTime);
    v.Field("m_InfiniteCapacityBoosterBtn", m_InfiniteCapacityBoosterBtn);
    v.Field("m_InfiniteDamageBoosterTime", m_InfiniteDamageBoosterTime);
    v.Field("m_InfiniteDamageBoosterBtn", m_InfiniteDamageBoosterBtn);
    v.Field("m_ExtraGoldBtn", m_ExtraGoldBtn);
    v.Field("m_ExtraGoldText", m_ExtraGoldText);
    v.Field("m_ExtraGemBtn", m_ExtraGemBtn);
    v.Field("m_ExtraGemText", m_ExtraGemText);
    v.Field("m_StarReward", m_StarReward);
    v.Field("m_StarGold", m_StarGold);
    v.Field("m_StarGem", m_StarGem);
    v.Field("m_UnlockBuildNotice", m_UnlockBuildNotice);
    v.Field("m_UnlockBuildNoticeText", m_UnlockBuildNoticeText);
    v.Field("m_MaxState", m_MaxState);
}

void MainWindow::OnEnable() {
    // The header gives this member no starting value, so it is set before the subscriptions exist:
    // BoosterBtnShowEvent prints it and OfferBooster pays it.
    ExtraGemNum = Rewards::kExtraGems;
    EventManager& bus = EventManager::Instance();
    // Starts from an empty list, so enabling the HUD again cannot leave two subscriptions for one
    // event, which would run its handler twice.
    subscriptions.clear();
    subscriptions.push_back(
        bus.Subscribe(EventDefine::data_goldUpdate, CallBack::Bind<&MainWindow::UpdateGold>(this)));
    subscriptions.push_back(
        bus.Subscribe(EventDefine::data_gemUpdate, CallBack::Bind<&MainWindow::UpdateGem>(this)));
    subscriptions.push_back(
        bus.Subscribe(EventDefine::data_unlockFarm, CallBack::Bind<&MainWindow::UnlockFarmEvent>(this)));
    subscriptions.push_back(
        bus.Subscribe(EventDefine::data_unlockShop, CallBack::Bind<&MainWindow::UnlockShopEvent>(this)));
    subscriptions.push_back(
        bus.Subscribe(EventDefine::UI_ChangeLevel, CallBack::Bind<&MainWindow::ChangeLevel>(this)));
    subscriptions.push_back(
        bus.Subscribe(EventDefine::Level_unlockStar, CallBack::Bind<&MainWindow::UpdateStar>(this)));
    subscriptions.push_back(
        bus.Subscribe(EventDefine::Level_CollectFull, CallBack::Bind<&MainWindow::CollectFull>(this)));
    subscriptions.push_back(
        bus.Subscribe(EventDefine::booster_Show, CallBack::Bind<&MainWindow::BoosterStartEvent>(this)));
    subscriptions.push_back(bus.Subscribe(EventDefine::booster_Compelet,
                                          CallBack::Bind<&MainWindow::BoosterCompeletEvent>(this)));
    subscriptions.push_back(bus.Subscribe(EventDefine::boosterBtn_ShowEvent,
                                          CallBack::Bind<&MainWindow::BoosterBtnShowEvent>(this)));
}

void MainWindow::OnDisable() {
    // The handlers are bound to this object and must not outlive its active time; giving up the
    // stored subscriptions is how they leave the bus.
    subscriptions.clear();
}

// Fills the counters once from the save, since the events report only later changes. The two
// notices are switched off here whatever state the scene left them in.
void MainWindow::Start() {
    InitABTest();
    ShowGold();
    ShowGem();
    ShowStar();
    // A reward an ended run left open (or its video) is offered again.
    OfferStarReward();
    SetShown(m_NextLevelUnlocked, false);
    SetShown(m_UnlockBuildNotice, false);
    if (Text* t = m_SellBoosterText.Get()) t->SetText(SellBoosterCaption(SellBooster::kGoldFactor));
    // The delay lets play begin first; whether the window is due is asked when the three seconds
    // are over, not now.
    Invoke("InitWelcomeBack", 3.0f, [this] { InitWelcomeBack(); });
    if (SDKManager* sdk = SDKManager::Instance()) {
        sdk->StartGame();
        sdk->ShowBanner();
    }
    BoosterManager::Instance()->Init();
}

// Load and island progress are read anew each frame instead of waiting for an event.
// WatchStarReward comes here too, because the star panel closes itself without telling the HUD.
void MainWindow::Update() {
    if (Input::GetKeyUp(kDownloadKey))
        if (UIManager* ui = UIManager::Instance()) ui->ShowDownloadUI();
    ShowCapacityInfo();
    ShowLevelProgress();
    WatchStarReward();
}

// One switch decides both currencies' looks: on shows the gem counter and the gem icon, off hides
// them and shows the gold icon, so the two icons are never both switched on here. OfferStarReward
// and ShowStar read the same switch.
void MainWindow::InitABTest() {
    const bool on = ABTestManager::Instance()->GetAB_GemAndTrolley_switch();
    SetShown(m_GemParent, on);
    SetShown(m_StarRewardGemIcon, on);
    SetShown(m_StarRewardGoldIcon, !on);
}

void MainWindow::InitWelcomeBack() {
    if (UserData::Instance().IsShowWelcomeBack())
        if (UIManager* ui = UIManager::Instance()) ui->ShowWelcomeBackUI();
}

void MainWindow::LateUpdate() {
    // A set countingFrom means coins are still in flight, so the counter must be redrawn even in
    // frames without a gold event; otherwise it would stop at the share reached when the last
    // event came.
    if (goldChanged || countingFrom) ShowGold();
    goldChanged = false;
}

void MainWindow::ShowGold() {
    // While reward coins fly to the counter it counts up as they land: a share of the gain
    // for each coin arrived, the whole of it with the last one.
    const double gold = std::floor(UserData::Instance().gold());
    const UIManager* ui = UIManager::Instance();
    const UIRewardEffect* coins = ui ? ui->m_UIGoldEffect.Get() : nullptr;
    // With no UI manager, no effect object or an inactive one there is nothing to wait for: the
    // share counts as 1 and the counter jumps straight to the full amount.
    const float landed = coins && coins->gameObject()->activeInHierarchy() ? coins->LandedShare() : 1.0f;
    // Gold that fell or stayed equal is shown at once, so a purchase made while coins fly takes
    // effect immediately and ends the count-up.
    if (landed >= 1 || gold <= shownGold) {
        countingFrom.reset();
        shownGold = gold;
    } else {
        // The starting amount is taken once per flight. From 100 to 200, half the coins landed
        // shows 150 and three quarters 175; starting afresh from the shown 150 would give 187
        // instead. Gold earned during the flight raises the target but leaves the start alone.
        if (!countingFrom) countingFrom = shownGold;
        shownGold = std::floor(*countingFrom + (gold - *countingFrom) * landed);
    }
    if (Text* t = m_GoldText.Get()) {
        std::string text = std::to_string(static_cast<long long>(shownGold));
        // LateUpdate may come here many times with the same whole number, and comparing the text
        // keeps the label from popping when nothing visible changed.
        if (text != t->text()) {
            // The first fill is no change the player made.
            if (!t->text().empty() && t->text() != "0") Pop(t);
            t->SetText(std::move(text));
        }
    }
}

// Gems have no count-up: the event handler calls this directly and the new total appears at once.
void MainWindow::ShowGem() {
    if (Text* t = m_GemText.Get()) {
        std::string text = std::to_string(UserData::Instance().gem());
        if (text != t->text()) {
            // A blank or "0" label is filled without a pop, as for gold, so a rise from a true
            // zero, say 0 to 5, makes none either.
            if (!t->text().empty() && t->text() != "0") Pop(t);
            t->SetText(std::move(text));
        }
    }
}

// Redraws the island's label, its stars and the marks for rewards not yet taken, all from the
// save. It therefore has to run after anything that changes one of them: a new level, a new star
// or a closed reward panel.
void MainWindow::ShowStar() {
    UserData& data = UserData::Instance();
    const bool on = ABTestManager::Instance()->GetAB_GemAndTrolley_switch();
    int star = 0;
    if (const LevelInfo* info = data.GetLevelInfo(data.StageLevel())) {
        star = info->star;
        if (on) {
            // A mark stays up until its reward is flagged as 1 in the save. With the switch off
            // neither mark is touched.
            SetShown(m_StarGem, info->isRewardGem != 1);
            SetShown(m_StarGold, info->isRewardGold != 1);
        }
    } else if (on) {
        // An island without saved info has had nothing paid, so both marks show and the star count
        // stays 0.
        SetShown(m_StarGem, true);
        SetShown(m_StarGold, true);
    }
    if (Text* t = m_IslandText.Get()) t->SetText("Island " + std::to_string(data.StageLevel()));
    // With 2 stars, entries 0 and 1 are shown and the rest hidden; extra entries in the list are
    // simply switched off.
    for (std::size_t i = 0; i < m_Stars.size(); ++i) SetShown(m_Stars[i], static_cast<int>(i) < star);
}

void MainWindow::ShowCapacityInfo() {
    CollectLogic* load = CollectLogic::Instance();
    const int n = load ? static_cast<int>(load->GetAllCollectObjs().size()) : 0;
    // The capacity is worked out from the upgrade level each frame, so a bought upgrade shows
    // without an event of its own.
    const int c = Balance::CarCapacity(UpgradeShop::Level(Upgrade::CarCapacity));
    if (Slider* s = m_SliderCapacity.Get())
        s->SetValue(c > 0 ? static_cast<float>(n) / static_cast<float>(c) : 0.0f);
    // "MAX" only while the capacity binds: not while the no-limit booster runs, nor over the
    // capacity after it (the load then reads plainly, "290/180").
    const bool full = c > 0 && n == c && !IsBoosterRunning(BoosterType::InfiniteCapacity);
    // Compares the object's own flag, not its visibility in the hierarchy: under a hidden parent
    // the latter would differ every frame and restart the pulse each time. Resetting the clock
    // makes each new MAX start at normal size.
    if (GameObject* max = m_MaxState.Get(); max && max->activeSelf() != full) {
        max->SetActive(full);
        maxShownFor = 0;
    }
    if (full) PulseMaxState();
    // Only the caption is skipped when nothing changed; the slider and the pulse above must run
    // regardless. Both remembered values start at -1, which no load count can equal, so the first
    // call always writes the text.
    if (n == shownLoad && c == shownCapacity) return;
    shownLoad = n;
    shownCapacity = c;
    if (Text* t = m_CapacityNum.Get()) t->SetText(std::to_string(n) + "/" + std::to_string(c));
}

std::string MainWindow::SellBoosterCaption(float factor) {
    // Rounding matters because the factor is a float: 1.15 gives about 14.999998, which a plain
    // cast would turn into 14. A factor of 1.2 gives "+20 %".
    return "+" + std::to_string(static_cast<int>(std::lround((factor - 1) * 100))) + " %";
}

bool MainWindow::IsLoadMaxShown() const {
    const GameObject* max = m_MaxState.Get();
    // Unlike the check in ShowCapacityInfo, this asks for real visibility, so a MAX mark under a
    // hidden parent counts as not shown.
    return max && max->activeInHierarchy();
}

// A heartbeat the eye catches at the edge of its view: 1.1 times the size and back, twice a
// second; with reduced motion the glow breathes in its brightness instead.
void MainWindow::PulseMaxState() {
    GameObject* max = m_MaxState.Get();
    if (!max) return;
    maxShownFor += Time::deltaTime();
    // Runs from 0 to 1 and back in half a second: 0 at the start, 1 at 0.25 s, 0 again at 0.5 s.
    // The scale thus moves between 1 and 1.1, or the opacity between 0.7 and 1.
    const float beat = 0.5f - 0.5f * std::cos(maxShownFor * 4.0f * kPi);
    Transform* t = max->transform();
    if (ComfortSettings::Instance().IsOn(Comfort::ReducedMotion)) {
        // Puts the size back to normal in case the setting was turned on in the middle of a beat,
        // which would otherwise freeze the mark enlarged.
        t->SetLocalScale({1, 1, 1});
        if (Image* glow = max->GetComponent<Image>()) glow->SetTint({1, 1, 1, 0.7f + 0.3f * beat});
    } else {
        const float s = 1.0f + 0.1f * beat;
        t->SetLocalScale({s, s, 1});
    }
}

// Without a level manager the bar keeps its last value instead of dropping to zero.
void MainWindow::ShowLevelProgress() {
    if (Slider* s = m_SliderLevel.Get())
        if (LevelManager* level = LevelManager::Instance()) s->SetValue(level->GetProgress());
}

// --- the bus ---

void MainWindow::UpdateGold(const EventArgs&) {
    // Shown at the end of the frame: a reward's coins, sent off after the gold is paid, are on
    // their way by then and the counter counts up with them.
    goldChanged = true;
}

void MainWindow::UpdateGem(const EventArgs&) {
    ShowGem();
}

// Farm and shop share this one notice object, so a second unlock replaces the text of the first.
// It is hidden by a call scheduled two seconds ahead.
void MainWindow::ShowUnlockBuildNotice(const char* text) {
    SetShown(m_UnlockBuildNotice, true);
    if (Text* t = m_UnlockBuildNoticeText.Get()) t->SetText(text);
    Invoke("HideUnlockBuildNotice", 2.0f, [this] { HideUnlockBuildNotice(); });
}

void MainWindow::UnlockFarmEvent(const EventArgs&) {
    ShowUnlockBuildNotice("Farm Building Unlocked");
}

void MainWindow::UnlockShopEvent(const EventArgs&) {
    ShowUnlockBuildNotice("Shop Building Unlocked");
}

void MainWindow::ChangeLevel(const EventArgs&) {
    ShowStar();
}

void MainWindow::UpdateStar(const EventArgs& ps) {
    // The argument is checked before std::get, which would throw on a variant holding another
    // type; an event without a star number is ignored.
    if (ps.empty() || !std::holds_alternative<int>(ps[0])) return;
    const int star = std::get<int>(ps[0]);
    // The offer is decided from what the save says is owed, not from the star in this event. The
    // event's number serves only the log line and the next-island notice at the first star.
    OfferStarReward();
    ShowStar();
    Log::Info("star === " + std::to_string(star));
    if (star == 1) {
        SetShown(m_NextLevelUnlocked, true);
        Invoke("HideNextLevelUnlocked", 1.5f, [this] { HideNextLevelUnlocked(); });
    }
}

void MainWindow::OfferStarReward() {
    if (!ABTestManager::Instance()->GetAB_GemAndTrolley_switch()) return;
    StarReward* panel = m_StarReward.Get();
    // A panel waiting for an answer keeps it; a third star won meanwhile is offered after it.
    if (!panel || panel->gameObject()->activeSelf()) return;
    const UserData& data = UserData::Instance();
    // Zero means nothing is owed for the current island. Asking the save makes the call
    // repeatable: Start, a new star and a closed panel can all lead here.
    const int star = data.mLevelData().OwedStarReward(data.StageLevel());
    if (star == 0) return;
    // Init comes before activation, so the panel appears with its amounts and a full countdown
    // already set, not those of the reward before.
    panel->Init(star);
    panel->gameObject()->SetActive(true);
    starRewardOpen = true;
}

// Notices the panel closing by comparing a remembered flag with its active state. If two rewards
// are owed, closing the first redraws the marks and opens the second, after which the watch begins
// again.
void MainWindow::WatchStarReward() {
    if (!starRewardOpen) return;
    const StarReward* panel = m_StarReward.Get();
    if (panel && panel->gameObject()->activeSelf()) return;
    // Must be cleared before OfferStarReward, which sets it again when another panel opens;
    // cleared afterwards, that second panel would go unwatched.
    starRewardOpen = false;
    ShowStar();
    OfferStarReward();
}

void MainWindow::HideNextLevelUnlocked() {
    SetShown(m_NextLevelUnlocked, false);
}

void MainWindow::HideUnlockBuildNotice() {
    SetShown(m_UnlockBuildNotice, false);
}

void MainWindow::CollectFull(const EventArgs&) {
    if (Animator* a = m_UIFullAnim.Get()) a->Play("UIFullAnim", 0, 0);
}

void MainWindow::BoosterStartEvent(const EventArgs& ps) {
    // Events with no argument or one of another type are dropped, because std::get would throw on
    // them. BoosterCompeletEvent guards itself the same way.
    if (ps.empty() || !std::holds_alternative<BoosterType>(ps[0])) return;
    ShowBooster(std::get<BoosterType>(ps[0]));
}

void MainWindow::BoosterCompeletEvent(const EventArgs& ps) {
    if (ps.empty() || !std::holds_alternative<BoosterType>(ps[0])) return;
    HideBooster(std::get<BoosterType>(ps[0]));
}

void MainWindow::BoosterBtnShowEvent(const EventArgs& ps) {
    // The arguments are the flag first, then the kind. The size test has to come first, since
    // ps[1] may be read only when two are present.
    if (ps.size() < 2 || !std::holds_alternative<bool>(ps[0]) || !std::holds_alternative<BoosterType>(ps[1]))
        return;
    const bool show = std::get<bool>(ps[0]);
    switch (std::get<BoosterType>(ps[1])) {
        case BoosterType::SellBooster:
            SetShown(m_SellBoosterBtn, true);
            break;
        case BoosterType::InfiniteCapacity:
            SetShown(m_InfiniteCapacityBoosterBtn, show);
            break;
        case BoosterType::ExtraGold:
            SetShown(m_ExtraGoldBtn, show);
            // The amount is stored as well as printed, because OfferBooster later pays from this
            // member; caption and payment must come from the same number.
            ExtraGoldNum = Rewards::ExtraGold(UserData::Instance().GetUnlockMaxLevel());
            if (Text* t = m_ExtraGoldText.Get()) t->SetText(std::to_string(ExtraGoldNum));
            break;
        case BoosterType::InfiniteDamage:
            SetShown(m_InfiniteDamageBoosterBtn, show);
            break;
        case BoosterType::ExtraGem:
            SetShown(m_ExtraGemBtn, show);
            if (Text* t = m_ExtraGemText.Get()) t->SetText(std::to_string(ExtraGemNum));
            break;
    }
}

void MainWindow::ShowBooster(BoosterType kind) {
    // Each timer stays while its own booster runs, whatever starts beside it.
    switch (kind) {
        case BoosterType::SellBooster:
            SetShown(m_SellBoosterTime, true);
            SetShown(m_SellBoosterBtn, false);
            break;
        case BoosterType::InfiniteCapacity:
            SetShown(m_InfiniteCapacityBoosterTime, true);
            SetShown(m_InfiniteCapacityBoosterBtn, false);
            break;
        case BoosterType::ExtraGold:
            // Extra gold and extra gems are paid at once and have no timer here, so only the
            // button is put away.
            SetShown(m_ExtraGoldBtn, false);
            break;
        case BoosterType::InfiniteDamage:
            SetShown(m_InfiniteDamageBoosterTime, true);
            SetShown(m_InfiniteDamageBoosterBtn, false);
            break;
        case BoosterType::ExtraGem:
            SetShown(m_ExtraGemBtn, false);
            break;
    }
}

// Ends the timer display of one booster. Only the sell offer gets its button back right here; the
// other buttons return when BoosterBtnShowEvent asks for them.
void MainWindow::HideBooster(BoosterType kind) {
    switch (kind) {
        case BoosterType::SellBooster:
            SetShown(m_SellBoosterTime, false);
            SetShown(m_SellBoosterBtn, true);
            break;
        case BoosterType::InfiniteCapacity:
            SetShown(m_InfiniteCapacityBoosterTime, false);
            break;
        case BoosterType::ExtraGold:
            SetShown(m_ExtraGoldBtn, false);
            break;
        case BoosterType::InfiniteDamage:
            SetShown(m_InfiniteDamageBoosterTime, false);
            break;
        case BoosterType::ExtraGem:
            SetShown(m_ExtraGemBtn, false);
            break;
    }
}

// --- rewarded offers ---

void MainWindow::OfferBooster(BoosterType kind, std::string_view placement, const char* logLabel,
                              void (MainWindow::*shown)()) {
    SDKManager* sdk = SDKManager::Instance();
    if (!sdk) return;
    // The video's result comes through a callback, by which time the window may be gone. The
    // callback therefore holds a Ref and looks the window up again instead of capturing this.
    Ref<MainWindow> self(this);
    sdk->PlayRewardedVideo(
        [self, kind, logLabel, shown](bool isRewarded) {
            // The label is captured as a bare pointer and read only when the video ends, so
            // callers must pass text that lives that long, such as the string literals below. A
            // null label logs nothing.
            if (logLabel) Log::Info(std::string(logLabel) + (isRewarded ? "True" : "False"));
            MainWindow* w = self.Get();
            if (!isRewarded || !w) return;
            // The amount on the button when the video ends.
            const int amount = kind == BoosterType::ExtraGold  ? w->ExtraGoldNum
                               : kind == BoosterType::ExtraGem ? w->ExtraGemNum
                                                               : 0;
            // The grant comes before the effect, the order the gold counter relies on: gold is
            // paid first, then the coins set off, and LateUpdate sees both. Kinds without an
            // amount pass 0.
            GrantVideoReward(VideoReward::Booster(kind, amount));
            if (shown) (w->*shown)();
        },
        std::string(placement));
}

void MainWindow::OnSettingBtnClick() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowSettingUI();
}

void MainWindow::OnSellBoosterBtnClick() {
    // Passes no effect, since the running timer is what the player sees of this booster; the
    // capacity and damage offers do the same.
    OfferBooster(BoosterType::SellBooster, ConstantDefine::Sell_Booster,
                 "OnSellBoosterBtnClick == ", nullptr);
}

void MainWindow::OnInfiniteCapacityBtnClick() {
    OfferBooster(BoosterType::InfiniteCapacity, ConstantDefine::Infinite_Capacity,
                 "InfiniteCapacityBtnClick == ", nullptr);
}

void MainWindow::OnInfiniteDamageBtnClick() {
    OfferBooster(BoosterType::InfiniteDamage, ConstantDefine::Infinite_Damage,
                 "OnInfiniteDamageBtnClick == ", nullptr);
}

void MainWindow::OnExtraGoldBtnClick() {
    // ShowGoldEffect is passed as a member pointer and called on the window found when the video
    // ends, so it runs only after a granted reward.
    OfferBooster(BoosterType::ExtraGold, ConstantDefine::Extra_Gold,
                 "OnExtraGoldBtnClick == ", &MainWindow::ShowGoldEffect);
}

void MainWindow::OnExtraGemBtnClick() {
    OfferBooster(BoosterType::ExtraGem, ConstantDefine::Extra_Gem, nullptr, &MainWindow::ShowGemEffect);
}

void MainWindow::ShowGoldEffect() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowGoldEffect();
}

void MainWindow::ShowGemEffect() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowGemEffect();
}

}  // namespace hi
