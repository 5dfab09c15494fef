#pragma once
// One timed booster: its offer-button cycle and its running period, both counted in physics
// steps so they stand still while the game is paused.

#include "events/BoosterType.h"

namespace hi {

class BoosterAbstract {
public:
    virtual ~BoosterAbstract() = default;

    // One physics step of `step` seconds; nothing counts while the first-offer condition fails.
    void Update(float step);
    void StartBooster();
    bool IsStartBooster() const { return isStart; }
    // Seconds left of the running period, 0 … time.
    float RemainingTime() const;
    BoosterType boosterType() const { return boosterType_; }
    bool IsShowBtn() const { return isShowBtn; }

    float time = 1;
    float curTime = 0;
    float curBtnShowTime = 0;
    float btnTimeInterval = 15;

protected:
    explicit BoosterAbstract(BoosterType kind) : boosterType_(kind) {}
    // The condition under which the booster is first offered; re-evaluated every step.
    virtual bool GetFirstTrigger() const = 0;

private:
    void BtnCounter(float step);
    void ShowBtnEvent();
    void BoosterCounter(float step);
    void Complete();

    BoosterType boosterType_;
    bool isShowBtn = false;
    bool isStart = false;
};

}  // namespace hi
