/*
 * Owns the booster objects and drives them from the physics step, which also feeds two play-time
 * counters. The list is built on first need, by Init or by the first lookup, so other code may ask
 * for a booster before the HUD has called Init. Lookups hand out plain pointers; ownership stays
 * with the list.
 */
#include "economy/BoosterManager.h"

#include "economy/BoosterKinds.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "save/UserData.h"

namespace hi {
namespace {

const char* KindName(BoosterType kind) {
    switch (kind) {
        case BoosterType::SellBooster:
            return "SellBooster";
        case BoosterType::InfiniteCapacity:
            return "InfiniteCapacity";
        case BoosterType::ExtraGold:
            return "ExtraGold";
        case BoosterType::InfiniteDamage:
            return "InfiniteDamage";
        case BoosterType::ExtraGem:
            return "ExtraGem";
    }
    return "?";
}

}  // namespace

static const ComponentRegistration<BoosterManager> kRegistration("BoosterManager");

// Leaves curTempTime alone, so time not yet booked still counts towards the next 10 s.
void BoosterManager::Init() {
    InitBooster();
    onlineTime = 0;
}

void BoosterManager::InitBooster() {
    // Without this guard each call would append five more boosters, of which lookups would find
    // only the first set.
    if (!boosterList.empty()) return;
    boosterList.push_back(std::make_unique<SellBooster>());
    boosterList.push_back(std::make_unique<InfiniteBooster>());
    boosterList.push_back(std::make_unique<InfiniteDamageBooster>());
    boosterList.push_back(std::make_unique<ExtraGoldBooster>());
    boosterList.push_back(std::make_unique<ExtraGemBooster>());
}

BoosterAbstract* BoosterManager::GetBoosterByType(BoosterType kind) {
    InitBooster();
    for (auto& b : boosterList)
        if (b->boosterType() == kind) return b.get();
    Log::Error(std::string("boosterType none == ") + KindName(kind));
    return nullptr;
}

void BoosterManager::StartBooster(BoosterType kind) {
    if (BoosterAbstract* b = GetBoosterByType(kind)) b->StartBooster();
}

void BoosterManager::FixedUpdate() {
    float step = Time::fixedDeltaTime();
    onlineTime += step;
    curTempTime += step;
    if (curTempTime >= 10) {
        // The excess is dropped: play time is saved in whole 10-second steps.
        curTempTime = 0;
        // Booked before the boosters update, so a play-time condition reached here already holds
        // in this step.
        UserData::Instance().SetGameTime(10);
    }
    for (auto& b : boosterList) b->Update(step);
}

bool IsBoosterRunning(BoosterType kind) {
    BoosterAbstract* b = BoosterManager::Instance()->GetBoosterByType(kind);
    return b && b->IsStartBooster();
}

}  // namespace hi
