/*
 * Runs two clocks that exclude each other: one flips the offer button while the booster is
 * stopped, the other counts its period while it runs. Both wait on the first-offer condition, so a
 * running period halts too if that fails. Flips and the end of a period are broadcast; a start
 * only plays a sound.
 */
#include "economy/BoosterAbstract.h"

#include "events/EventManager.h"
#include "feedback/GameAudio.h"

namespace hi {

void BoosterAbstract::Update(float step) {
    if (!GetFirstTrigger()) return;
    BoosterCounter(step);
    BtnCounter(step);
}

void BoosterAbstract::StartBooster() {
    curTime = 0;
    curBtnShowTime = 0;
    isShowBtn = false;
    isStart = true;
    GameAudio::Instance().Play(GameSound::BoosterStart);
}

float BoosterAbstract::RemainingTime() const {
    float left = time - curTime;
    return left < 0 ? 0 : (left > time ? time : left);
}

void BoosterAbstract::BtnCounter(float step) {
    if (isStart) return;
    curBtnShowTime += step;
    if (curBtnShowTime >= btnTimeInterval) {
        curBtnShowTime = 0;
        isShowBtn = !isShowBtn;
        ShowBtnEvent();
    }
}

void BoosterAbstract::ShowBtnEvent() {
    EventManager::Instance().Broadcast(EventDefine::boosterBtn_ShowEvent, EventArgs{isShowBtn, boosterType_});
}

void BoosterAbstract::BoosterCounter(float step) {
    if (!isStart) return;
    curTime += step;
    if (curTime >= time) {
        isStart = false;
        curTime = 0;
        Complete();
    }
}

// The button clock still stands at 0 from the start, so the next offer comes a full interval
// later.
void BoosterAbstract::Complete() {
    isShowBtn = false;
    GameAudio::Instance().Play(GameSound::BoosterEnd);
    EventManager::Instance().Broadcast(EventDefine::booster_Compelet, EventArgs{boosterType_});
}

}  // namespace hi
