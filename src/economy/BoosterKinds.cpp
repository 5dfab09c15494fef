/*
 * Each kind sets its period and offer interval in its constructor and answers whether it may be
 * offered; the counting is the base class's. The conditions are asked again every step, so they
 * must stay cheap and free of side effects.
 */
#include "economy/BoosterKinds.h"

#include "config/ABTestManager.h"
#include "save/UserData.h"

namespace hi {

SellBooster::SellBooster() : BoosterAbstract(BoosterType::SellBooster) {
    time = 300;
    btnTimeInterval = 5;
}
bool SellBooster::GetFirstTrigger() const {
    return UserData::Instance().SellTimes() > 1;
}

InfiniteBooster::InfiniteBooster() : BoosterAbstract(BoosterType::InfiniteCapacity) {
    time = 40;
    btnTimeInterval = 60;
}
bool InfiniteBooster::GetFirstTrigger() const {
    return UserData::Instance().TotalGameTime() >= 180;
}

// The head start works once: 50 + 10 reaches the interval of 60, and later flips take the full 60
// s.
InfiniteDamageBooster::InfiniteDamageBooster() : BoosterAbstract(BoosterType::InfiniteDamage) {
    time = 20;
    btnTimeInterval = 60;
    // The first offer comes 10 s after the condition holds, not a full interval.
    curBtnShowTime = 50;
}
bool InfiniteDamageBooster::GetFirstTrigger() const {
    return UserData::Instance().TotalGameTime() >= 90 &&
           ABTestManager::Instance()->GetAB_InfiniteDamage_switch();
}

// The button clock stands still during the 10 s period, so the next offer comes about 10 + 40 = 50
// s after a start.
ExtraGoldBooster::ExtraGoldBooster() : BoosterAbstract(BoosterType::ExtraGold) {
    time = 10;
    btnTimeInterval = 40;
}
bool ExtraGoldBooster::GetFirstTrigger() const {
    return UserData::Instance().TotalGameTime() >= 120;
}

ExtraGemBooster::ExtraGemBooster() : BoosterAbstract(BoosterType::ExtraGem) {
    time = 10;
    btnTimeInterval = 50;
}
bool ExtraGemBooster::GetFirstTrigger() const {
    return UserData::Instance().StageLevel() >= 2 && ABTestManager::Instance()->GetAB_GemAndTrolley_switch();
}

}  // namespace hi
