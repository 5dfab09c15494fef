#include "app/HarvestBot.h"

#include <cmath>
#include <limits>

#include "ads/SDKManager.h"
#include "core/UserData.h"
#include "economy/CollectLogic.h"
#include "economy/DropObjBase.h"
#include "economy/buildings/BuildZone_Sell.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIModule.h"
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

float FlatDistanceSq(Vec3 a, Vec3 b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

}  // namespace

bool HarvestBot::ChooseTarget(Vec3 car, Vec3& target) {
    LevelManager* level = LevelManager::Instance();
    TestCell* field = level ? level->GetLevel() : nullptr;
    CollectLogic* load = CollectLogic::Instance();
    int carried = load ? static_cast<int>(load->GetAllCollectObjs().size()) : 0;
    bool full = load && carried >= UserData::Instance().CarCapacity();
    float best = std::numeric_limits<float>::max();
    int standing = 0;
    if (field) {
        standing = static_cast<int>(field->StandingCount());
        if (GameObject* p = field->NearestPlant(car)) target = p->transform()->position();
    }
    Engine& engine = Engine::Get();
    const bool plantsLeft = standing > 0;
    if (full && standing > UserData::Instance().CarCapacity()) {
        // Unload only while the plants still standing can fill the car again.
        if (!sellZone_) sellZone_ = Ref<BuildZone_Sell>(engine.FindObjectOfType<BuildZone_Sell>());
        if (BuildZone_Sell* zone = sellZone_.Get()) {
            target = zone->transform()->position();
            goal_ = "sell";
            return true;
        }
    }
    if (plantsLeft) {
        goal_ = "cut";
        return true;
    }
    if (!load || full) {
        goal_ = "done";
        return false;
    }
    best = std::numeric_limits<float>::max();
    bool found = false;
    for (DropObjBase* drop : engine.FindObjectsOfType<DropObjBase>()) {
        if (drop->isCollected) continue;
        Vec3 at = drop->transform()->position();
        float d = FlatDistanceSq(at, car);
        if (d < best) {
            best = d;
            target = at;
            found = true;
        }
    }
    goal_ = found ? "gather" : "done";
    return found;
}

bool HarvestBot::Click(const char* path) {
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
    if (clickHeld_) {
        Input::InjectPointer(kClickPointer, clickPoint_, false);
        clickHeld_ = false;
        return true;
    }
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

void HarvestBot::Tick(double realSeconds) {
    if (!Engine::Exists()) return;
    Engine& engine = Engine::Get();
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
    Vec3 car = player->GetPlayerPos();
    if (--framesToRethink_ <= 0) {
        framesToRethink_ = kRethinkFrames;
        hasTarget_ = ChooseTarget(car, target_);
    }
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
        return;
    }
    Steer(*stick, dir.Normalized());
}

void HarvestBot::Steer(Joystick& stick, Vec2 direction) {
    Vec2 point = stick.ScreenPointFor(direction);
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
