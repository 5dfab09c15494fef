#include "app/HarvestBot.h"

#include <cmath>
#include <limits>
#include <optional>

#include "ads/SDKManager.h"
#include "app/BuyingPolicy.h"
#include "core/UserData.h"
#include "economy/CollectLogic.h"
#include "economy/DropObjBase.h"
#include "economy/buildings/BuildZone_Railway.h"
#include "economy/buildings/BuildZones.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIModule.h"
#include "ui/UpgradeWindow.h"
#include "world/car/PlayerLogic.h"
#include "world/field/LevelManager.h"
#include "world/field/TestCell.h"
#include "world/input/Joystick.h"

namespace hi {
namespace {

constexpr int kRethinkFrames = 15;
constexpr double kStuckCheckSeconds = 1.5;
constexpr float kStuckDistance = 0.6f;
constexpr double kUnstickSeconds = 0.8;
// No plant cut for this long: the rest is out of reach, time to move on.
constexpr double kStallSeconds = 45;
// Between two clicks in a window, so it refreshes in between as it would for a finger.
constexpr double kClickGap = 0.2;
// After a window is done with, the zone is left alone for this long.
constexpr double kLeaveSeconds = 2.5;
constexpr int kLastIsland = 32;

constexpr const char* kUpgradeWindow = "Canvas/UpgradeWindow";
constexpr const char* kMapWindow = "Canvas/MapWindow";

float FlatDistanceSq(Vec3 a, Vec3 b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

int Stars(int island) {
    const LevelInfo* info = UserData::Instance().GetLevelInfo(island);
    return info ? info->star : 0;
}

}  // namespace

void HarvestBot::FindBuildings() {
    Engine& engine = Engine::Get();
    if (!sellZone_)
        for (BuildZone_Sell* zone : engine.FindObjectsOfType<BuildZone_Sell>())
            if (!dynamic_cast<BuildZone_Railway*>(zone)) sellZone_ = Ref<BuildZone_Sell>(zone);
    if (!upgradeZone_) upgradeZone_ = Ref<BuildZone_Upgrade>(engine.FindObjectOfType<BuildZone_Upgrade>());
    if (!mapZone_) mapZone_ = Ref<BuildZone_Map>(engine.FindObjectOfType<BuildZone_Map>());
}

int HarvestBot::AffordableUpgrade() {
    return BuyingPolicy::NextUpgrade();
}

bool HarvestBot::ShouldTravel(double now) const {
    const int island = UserData::Instance().StageLevel();
    if (island >= kLastIsland) return false;
    if (Stars(island) >= 3) return true;
    const bool nextOpen = Stars(island) > 0 || UserData::Instance().GetLevelInfo(island + 1);
    return nextOpen && now - lastCutAt_ > kStallSeconds;
}

bool HarvestBot::GatherTarget(Vec3 car, Vec3& target) {
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (DropObjBase* drop : Engine::Get().FindObjectsOfType<DropObjBase>()) {
        if (drop->isCollected) continue;
        Vec3 at = drop->transform()->position();
        float d = FlatDistanceSq(at, car);
        if (d < best) {
            best = d;
            target = at;
            found = true;
        }
    }
    return found;
}

bool HarvestBot::ChooseTarget(Vec3 car, double now, Vec3& target) {
    LevelManager* level = LevelManager::Instance();
    TestCell* field = level ? level->GetLevel() : nullptr;
    CollectLogic* load = CollectLogic::Instance();
    UserData& data = UserData::Instance();
    const int carried = load ? static_cast<int>(load->GetAllCollectObjs().size()) : 0;
    const bool full = load && load->IsFull();
    const int standing = field ? static_cast<int>(field->StandingCount()) : 0;
    FindBuildings();

    // The harvest's pace, for noticing a field whose last plants are out of reach.
    const int cut = field ? field->CurCount() : 0;
    if (data.StageLevel() != island_ || cut != lastCut_) {
        island_ = data.StageLevel();
        lastCut_ = cut;
        lastCutAt_ = now;
    }
    auto driveTo = [&](const auto& zone, const char* goal) {
        if (!zone) return false;
        target = zone->transform()->position();
        goal_ = goal;
        return true;
    };
    const bool mayUseBuildings = now >= leaveUntil_;
    if (full) return driveTo(sellZone_, "sell");
    if (ShouldTravel(now)) {
        if (carried > 0) return driveTo(sellZone_, "sell");
        if (mayUseBuildings && AffordableUpgrade() >= 0) return driveTo(upgradeZone_, "upgrade");
        if (mayUseBuildings) return driveTo(mapZone_, "travel");
    }
    if (carried == 0 && mayUseBuildings && AffordableUpgrade() >= 0) return driveTo(upgradeZone_, "upgrade");
    if (standing > 0 && field) {
        if (GameObject* p = field->NearestPlant(car)) {
            target = p->transform()->position();
            goal_ = "cut";
            return true;
        }
    }
    if (load && GatherTarget(car, target)) {
        goal_ = "gather";
        return true;
    }
    // Nothing left to take: the last load is sold too.
    if (carried > 0) return driveTo(sellZone_, "sell");
    goal_ = "done";
    return false;
}

bool HarvestBot::Click(const std::string& path) {
    Engine& engine = Engine::Get();
    GameObject* go = engine.Find(path);
    if (!go || !go->activeInHierarchy()) return false;
    Button* button = go->GetComponent<Button>();
    if (!button || !button->interactable()) return false;
    std::optional<Rect> r = engine.GetModule<UIModule>()->ScreenRectOf(path);
    if (!r) return false;
    clickPoint_ = r->center();
    Input::InjectPointer(kClickPointer, clickPoint_, true);
    clickHeld_ = true;
    return true;
}

bool HarvestBot::PressButtons(double realSeconds) {
    // One press a second at most: a button that did nothing is not hammered.
    if (realSeconds < nextClickAt_) return false;
    SDKManager* sdk = SDKManager::Instance();
    const bool video = sdk && sdk->GetRewardedVideoReady();
    static constexpr const char* kVideoFirst[][2] = {
        {"Canvas/MainWindow/StarReward/Panel/RVBtn", "Canvas/MainWindow/StarReward/Panel/NoThanksBtn"},
        {"Canvas/WelcomeBackWindow/Panel/RVBtn", "Canvas/WelcomeBackWindow/Panel/NoBtn"},
    };
    static constexpr const char* kOffers[] = {
        "Canvas/MainWindow/SellBoosterBtn",    "Canvas/MainWindow/InfiniteCapacityBtn",
        "Canvas/MainWindow/InfiniteDamageBtn", "Canvas/MainWindow/ExtraGoldBtn",
        "Canvas/MainWindow/ExtraGemBtn",
    };
    bool clicked = false;
    for (const auto& pair : kVideoFirst)
        if (!clicked) clicked = (video && Click(pair[0])) || Click(pair[1]);
    for (const char* offer : kOffers)
        if (!clicked && video) clicked = Click(offer);
    if (clicked) nextClickAt_ = realSeconds + 1.0;
    return clicked;
}

bool HarvestBot::UseWindows(double now) {
    Engine& engine = Engine::Get();
    // The windows are found once each, the first time they are seen open.
    if (!upgradeWindow_ && framesToRethink_ == kRethinkFrames)
        upgradeWindow_ = Ref<GameObject>(engine.Find(kUpgradeWindow));
    if (!mapWindow_ && framesToRethink_ == kRethinkFrames)
        mapWindow_ = Ref<GameObject>(engine.Find(kMapWindow));
    GameObject* upgrade = upgradeWindow_.Get();
    GameObject* map = mapWindow_.Get();
    const bool upgradeOpen = upgrade && upgrade->activeInHierarchy();
    const bool mapOpen = map && map->activeInHierarchy();
    if (!upgradeOpen && !mapOpen) return false;
    Lift();
    if (now < nextWindowClickAt_) return true;
    nextWindowClickAt_ = now + kClickGap;
    if (upgradeOpen) {
        goal_ = "upgrade";
        const int i = AffordableUpgrade();
        if (i < 0) {
            Click(std::string(kUpgradeWindow) + "/Panel/CloseBtn");
            leaveUntil_ = now + kLeaveSeconds;
            return true;
        }
        // Rows 0-2 are the blades' tab, 3-4 the car's, 5-6 the trolley's.
        const int tab = i <= 2 ? 0 : i <= 4 ? 1 : 2;
        static constexpr const char* kTabs[] = {"/Panel/SawBtn", "/Panel/TruckBtn", "/Panel/TrolleyBtn"};
        static constexpr const char* kPages[] = {"SawPage", "TruckPage", "TrolleyPage"};
        auto* window = upgrade->GetComponent<UpgradeWindow>();
        if (window && window->SelectIndex() != tab) {
            Click(std::string(kUpgradeWindow) + kTabs[tab]);
            return true;
        }
        const char* page = kPages[tab];
        Click(std::string(kUpgradeWindow) + "/Panel/Pages/Content/" + page + "/Row" + std::to_string(i) +
              "/BuyBtn");
        ++upgradeClicks_;
        return true;
    }
    goal_ = "travel";
    const int island = UserData::Instance().StageLevel();
    if (ShouldTravel(now)) {
        Click(std::string(kMapWindow) + "/Panel/ScrollView/Content/Island" + std::to_string(island + 1) +
              "/Unlocked/TravelBtn");
        ++travels_;
        lastCutAt_ = now;
    } else {
        Click(std::string(kMapWindow) + "/Panel/CloseBtn");
    }
    leaveUntil_ = now + kLeaveSeconds;
    return true;
}

void HarvestBot::Tick(double realSeconds) {
    if (!Engine::Exists()) return;
    Engine& engine = Engine::Get();
    if (clickHeld_) {
        Input::InjectPointer(kClickPointer, clickPoint_, false);
        clickHeld_ = false;
        return;
    }
    if (engine.timeScale() != 0 && PressButtons(realSeconds)) {
        // The finger that clicks lets go of the joystick meanwhile.
        Lift();
        return;
    }
    // Looking the joystick up walks every object: do it once, again only if it goes.
    if (!stick_) stick_ = Ref<Joystick>(engine.FindObjectOfType<Joystick>());
    Joystick* stick = stick_.Get();
    PlayerLogic* player = PlayerLogic::Instance();
    if (!stick || !player || engine.timeScale() == 0) {
        Lift();
        return;
    }
    const bool rethink = --framesToRethink_ <= 0;
    if (rethink) framesToRethink_ = kRethinkFrames;
    if (UseWindows(realSeconds)) return;
    Vec3 car = player->GetPlayerPos();
    if (rethink) hasTarget_ = ChooseTarget(car, realSeconds, target_);
    if (!hasTarget_) {
        Lift();
        return;
    }
    // A car that barely moved while driving is pressed against a wall or a pond's edge:
    // back off sideways for a moment.
    if (realSeconds - checkAt_ >= kStuckCheckSeconds) {
        bool stuck = held_ && FlatDistanceSq(car, checkPos_) < kStuckDistance * kStuckDistance;
        checkPos_ = car;
        checkAt_ = realSeconds;
        if (stuck) {
            // Lifted and pressed again: a finger that lost the joystick finds it anew.
            Lift();
            static constexpr Vec2 kTurns[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
            unstickDir_ = kTurns[unstickTurn_++ % 4];
            unstickUntil_ = realSeconds + kUnstickSeconds;
        }
    }
    if (realSeconds < unstickUntil_) {
        Steer(*stick, unstickDir_);
        return;
    }
    Vec2 dir(target_.x - car.x, target_.z - car.z);
    if (dir.Magnitude() < 0.05f) {
        framesToRethink_ = 0;
        // Standing on a building's pad whose window was closed: leave, and come back later.
        if (goal_ == "upgrade" || goal_ == "travel") leaveUntil_ = realSeconds + kLeaveSeconds;
        return;
    }
    Steer(*stick, dir.Normalized());
}

void HarvestBot::Steer(Joystick& stick, Vec2 direction) {
    Vec2 point = stick.ScreenPointFor(direction);
    // Before the first layout the joystick sits at the screen's corner, over other buttons: a
    // press there would hold them instead.
    if (point.x <= 0 && point.y <= 0) return;
    if (held_ && std::fabs(point.x - lastPoint_.x) < 0.5f && std::fabs(point.y - lastPoint_.y) < 0.5f) return;
    Input::InjectPointer(kPointer, point, true);
    held_ = true;
    lastPoint_ = point;
}

void HarvestBot::Lift() {
    if (!held_) return;
    Input::InjectPointer(kPointer, lastPoint_, false);
    held_ = false;
}

}  // namespace hi
