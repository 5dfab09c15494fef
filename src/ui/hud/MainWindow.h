#pragma once
// The HUD that stays on screen during play: gold and gem counters, the car's load, the
// island's progress and stars, the notices (next island, building unlocked, load full), the
// boosters' offer buttons and timers, the extra-gold and extra-gem offers. It opens the star
// reward panel at two and three stars (and at start for a reward an ended run left unpaid)
// and the welcome-back window three seconds after start.

#include <optional>
#include <string>
#include <vector>

#include "events/BoosterType.h"
#include "events/EventManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hi {

class Animator;
class Slider;
class StarReward;
class Text;

class MainWindow final : public Component {
public:
    // The key whose release opens the download window (not A, which drives the car).
    static constexpr const char* kDownloadKey = "F1";

    // Button handlers, bound in the scene.
    void OnSettingBtnClick();
    void OnSellBoosterBtnClick();
    void OnInfiniteCapacityBtnClick();
    void OnInfiniteDamageBtnClick();
    void OnExtraGoldBtnClick();
    void OnExtraGemBtnClick();

    int GetExtraGoldNum() const { return ExtraGoldNum; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    // The gold counter, after the frame's sales and flights.
    void LateUpdate() override;
    void Reflect(FieldVisitor& v) override;

    Ref<Text> m_GoldText;
    Ref<Text> m_GemText;
    Ref<GameObject> m_GemParent;
    Ref<GameObject> m_StarRewardGemIcon;
    Ref<GameObject> m_StarRewardGoldIcon;
    Ref<Slider> m_SliderCapacity;
    Ref<Text> m_CapacityNum;
    Ref<Slider> m_SliderLevel;
    // "Island N" over the progress bar.
    Ref<Text> m_IslandText;
    std::vector<Ref<GameObject>> m_Stars;
    Ref<GameObject> m_NextLevelUnlocked;
    Ref<Animator> m_UIFullAnim;
    Ref<GameObject> m_SellBoosterTime;
    Ref<GameObject> m_SellBoosterBtn;
    // The sell offer's caption: what a sale pays more while the booster runs ("+20 %").
    Ref<Text> m_SellBoosterText;
    Ref<GameObject> m_InfiniteCapacityBoosterTime;
    Ref<GameObject> m_InfiniteCapacityBoosterBtn;
    Ref<GameObject> m_InfiniteDamageBoosterTime;
    Ref<GameObject> m_InfiniteDamageBoosterBtn;
    Ref<GameObject> m_ExtraGoldBtn;
    Ref<Text> m_ExtraGoldText;
    Ref<GameObject> m_ExtraGemBtn;
    Ref<Text> m_ExtraGemText;
    Ref<StarReward> m_StarReward;
    Ref<GameObject> m_StarGold;
    Ref<GameObject> m_StarGem;
    Ref<GameObject> m_UnlockBuildNotice;
    Ref<Text> m_UnlockBuildNoticeText;
    // Over the load bar while the load is full: a gold "MAX" that pulses.
    Ref<GameObject> m_MaxState;

    // The sell booster's caption for a sale paying `factor` times the usual gold: "+20 %".
    static std::string SellBoosterCaption(float factor);

    // The load bar shows its "MAX" state now.
    bool IsLoadMaxShown() const;

private:
    void InitABTest();
    void InitWelcomeBack();
    void ShowGold();
    void ShowGem();
    void ShowStar();
    void ShowCapacityInfo();
    void ShowLevelProgress();
    void PulseMaxState();
    void ShowBooster(BoosterType kind);
    void HideBooster(BoosterType kind);
    // Opens the star reward panel for a reward the island owes, unless the panel is open.
    void OfferStarReward();
    // Once the panel has closed: the stars' reward marks and the next reward owed, if any.
    void WatchStarReward();
    void HideNextLevelUnlocked();
    void HideUnlockBuildNotice();
    // Plays the video of `placement`; once watched, the booster `kind` is granted (with the
    // amount on its button) and `shown` shows it.
    void OfferBooster(BoosterType kind, std::string_view placement, const char* logLabel,
                      void (MainWindow::*shown)());
    void ShowGoldEffect();
    void ShowGemEffect();

    // Bus handlers.
    void UpdateGold(const EventArgs& ps);
    void UpdateGem(const EventArgs& ps);
    void UnlockFarmEvent(const EventArgs& ps);
    void UnlockShopEvent(const EventArgs& ps);
    void ChangeLevel(const EventArgs& ps);
    void UpdateStar(const EventArgs& ps);
    void CollectFull(const EventArgs& ps);
    void BoosterStartEvent(const EventArgs& ps);
    void BoosterCompeletEvent(const EventArgs& ps);
    void BoosterBtnShowEvent(const EventArgs& ps);
    void ShowUnlockBuildNotice(const char* text);

    int ExtraGoldNum = 2000;
    int ExtraGemNum;
    // The ten bus handlers, on the bus while the HUD is active.
    std::vector<Subscription> subscriptions;
    // The text last written into each counter, so a frame that changes nothing sets nothing.
    bool starRewardOpen = false;
    int shownLoad = -1;
    int shownCapacity = -1;
    float maxShownFor = 0;  // seconds the MAX state has been on screen
    // The gold the counter shows, and while reward coins fly to it the amount it counts up
    // from (the gold shown when they set off).
    double shownGold = 0;
    std::optional<double> countingFrom;
    bool goldChanged = false;
};

}  // namespace hi
