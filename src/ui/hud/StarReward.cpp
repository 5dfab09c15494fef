/*
 * Runs one star reward from offer to payment. Init sets the star and island and starts a
 * countdown, which FixedUpdate runs down. The no-thanks button, the expired countdown and a
 * watched video all end in AddReward, which pays and deactivates the panel. That inactive state is
 * what stops a second payment, so it must stay the last step of paying.
 */
#include "ui/hud/StarReward.h"

#include <algorithm>
#include <string>

#include "ads/SDKManager.h"
#include "config/ConstantDefine.h"
#include "config/ScenePaths.h"
#include "economy/Rewards.h"
#include "economy/VideoRewards.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/ClickHandlers.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "save/UserData.h"
#include "ui/UIManager.h"

namespace hi {
namespace {

const ComponentRegistration<StarReward> kRegistration("StarReward");
const ClickHandlerRegistration<StarReward> kRV(handlers::OnRVBtnClick, &StarReward::OnRVBtnClick);
const ClickHandlerRegistration<StarReward> kNoThanks(handlers::OnNoThanksBtnClick,
                                                     &StarReward::OnNoThanksBtnClick);

void SetShown(const Ref<GameObject>& go, bool shown) {
    if (GameObject* g = go.Get()) g->SetActive(shown);
}

}  // namespace

void StarReward::Reflect(FieldVisitor& v) {
    v.Field("m_RewardGold", m_RewardGold);
    v.Field("m_RewardGem", m_RewardGem);
    v.Field("m_Gold1", m_Gold1);
    v.Field("m_Gold2", m_Gold2);
    v.Field("m_Star3", m_Star3);
    v.Field("m_SliderTime", m_SliderTime);
    v.Field("m_VideoGoldIcon", m_VideoGoldIcon);
    v.Field("m_VideoGemIcon", m_VideoGemIcon);
}

// The same panel object serves every reward, so everything left from the last one is reset here.
void StarReward::Init(int star) {
    curTime = 0;
    isStartTime = true;
    starNum = star;
    // The island is remembered now and used when paying, so the payment goes to the island the
    // offer was made for even if the current stage changes meanwhile.
    level = UserData::Instance().StageLevel();
    if (Slider* s = m_SliderTime.Get()) s->SetValue(1);
    ShowInfo();
    if (UIManager* ui = UIManager::Instance()) ui->CloseAllUI();
}

// The base amount is stored for AddReward, and the video button shows it multiplied: a base of 200
// gold reads 600 at three times. A star other than 2 or 3 changes nothing.
void StarReward::ShowInfo() {
    if (starNum == 3) {
        SetShown(m_RewardGold, false);
        SetShown(m_RewardGem, true);
        SetShown(m_Star3, true);
        gemNum = Rewards::kStarGems;
        // The video's button says what the video pays: the gems, not a gold amount.
        if (Text* t = m_Gold2.Get()) t->SetText(std::to_string(Rewards::kVideoMultiplier * gemNum));
        SetShown(m_VideoGoldIcon, false);
        SetShown(m_VideoGemIcon, true);
    } else if (starNum == 2) {
        SetShown(m_RewardGold, true);
        SetShown(m_RewardGem, false);
        goldNum = Rewards::StarGold(UserData::Instance().StageLevel());
        if (Text* t = m_Gold1.Get()) t->SetText(std::to_string(goldNum));
        if (Text* t = m_Gold2.Get()) t->SetText(std::to_string(Rewards::kVideoMultiplier * goldNum));
        SetShown(m_VideoGoldIcon, true);
        SetShown(m_VideoGemIcon, false);
        SetShown(m_Star3, false);
    }
}

void StarReward::FixedUpdate() {
    if (!isStartTime) return;
    // The clamp keeps the bar from going below empty on the last step. After 4 of 10 seconds the
    // bar stands at 0.6.
    curTime = std::min(curTime + Time::fixedDeltaTime(), timeInterval);
    if (Slider* s = m_SliderTime.Get()) s->SetValue((timeInterval - curTime) / timeInterval);
    if (curTime >= timeInterval) {
        isStartTime = false;
        curTime = 0;
        OnNoThanksBtnClick();
    }
}

void StarReward::OnNoThanksBtnClick() {
    if (starNum == 3 || starNum == 2) AddReward(false);
}

void StarReward::OnRVBtnClick() {
    // Stops the countdown while the video plays; otherwise it could run out behind it and pay the
    // base amount before the result arrives.
    isStartTime = false;
    std::string placement = starNum == 3   ? std::string(ConstantDefine::Star_RewardGem)
                            : starNum == 2 ? std::string(ConstantDefine::Star_RewardGold)
                                           : std::string();
    SDKManager* sdk = SDKManager::Instance();
    if (!sdk) return;
    // The panel may be gone when the video ends, so the callback holds a Ref and drops the result
    // if nothing is found.
    Ref<StarReward> self(this);
    sdk->PlayRewardedVideo(
        [self](bool isRewarded) {
            if (StarReward* panel = self.Get()) panel->OnVideoResult(isRewarded);
        },
        placement);
}

void StarReward::OnVideoResult(bool isRewarded) {
    Log::Info(std::string("OnRVBtnClick == ") + (isRewarded ? "True" : "False"));
    if (isRewarded) {
        if (starNum == 3 || starNum == 2) AddReward(true);
        return;
    }
    // A countdown that had begun goes on where it stopped; one that had not stays stopped.
    if (curTime != 0) isStartTime = true;
}

void StarReward::AddReward(bool watched) {
    // A closed panel has paid already (a video result after the panel was closed another way).
    if (!gameObject()->activeInHierarchy()) return;
    UIManager* ui = UIManager::Instance();
    // This is the base amount in both cases; the tripling for a watched video is not done here.
    const int shown = starNum == 3 ? gemNum : goldNum;
    if (watched)
        GrantVideoReward(VideoReward::Star(level, starNum, shown));
    else
        PayStarReward(level, starNum, shown);
    if (ui && starNum == 3) ui->ShowGemEffect();
    if (ui && starNum == 2) ui->ShowGoldEffect();
    isStartTime = false;
    // Closing makes the check at the top reject any later call, and it is the change the HUD
    // watches for to offer the next reward.
    gameObject()->SetActive(false);
}

}  // namespace hi
