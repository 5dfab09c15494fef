#include "app/HarvestBot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "ads/SDKManager.h"
#include "app/BuyingPolicy.h"
#include "config/ABTestManager.h"
#include "config/ScenePaths.h"
#include "economy/DropObjBase.h"
#include "economy/buildings/BuildZone_Railway.h"
#include "economy/buildings/BuildZones.h"
#include "economy/buildings/TrolleyManager.h"
#include "economy/buildings/UpgradeShop.h"
#include "economy/cargo/CollectLogic.h"
#include "economy/shop/FarmConfigAsset.h"
#include "economy/shop/SkinShop.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIModule.h"
#include "save/UserData.h"
#include "ui/WindowId.h"
#include "ui/windows/UILevelItem.h"
#include "ui/windows/UpgradeWindow.h"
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
// Stuck this many times in a row on the way to a plant, the plants around it are passed over
// (for this island) in favour of the others.
constexpr unsigned kGiveUpAttempts = 4;
constexpr float kPassedOverRadius = 1.5f;
// A route round the walls is given up after this long.
constexpr double kRouteSeconds = 30;
// Attempts in a row beyond this drive no longer.
constexpr unsigned kLongestUnstick = 6;
// A car stuck again with the same goal (a target this near the last one) and no nearer to it
// than this goes on with its attempts instead of starting over.
constexpr float kSameGoal = 1.0f;
constexpr float kProgress = 2.0f;
// No plant cut for this long: the rest is out of reach, time to move on.
constexpr double kStallSeconds = 45;
// Between two clicks in a window, so it refreshes in between as it would for a finger.
constexpr double kClickGap = 0.2;
// After a window is done with, the zone is left alone for this long.
constexpr double kLeaveSeconds = 2.5;
// How near a pad's middle the car stops for its window (world units), and how long it waits
// there for the window to open.
constexpr float kPadArrival = 0.5f;
constexpr double kPadWaitSeconds = 0.5;
// After a buy that found no button, upgrades wait this long.
constexpr double kUpgradeRestSeconds = 30;
constexpr int kLastIsland = 32;
constexpr std::string_view kCanvas = paths::Canvas;

// A window's object name under the canvas.
constexpr std::string_view NameOf(WindowId id) {
    return RowOf(id).name;
}

float FlatDistanceSq(Vec3 a, Vec3 b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

int Stars(int island) {
    const LevelInfo* info = UserData::Instance().GetLevelInfo(island);
    return info ? info->star : 0;
}

}  // namespace

bool HarvestBot::IsPassedOver(Vec3 at) const {
    for (const Vec3& p : passedOver_)
        if (FlatDistanceSq(p, at) < kPassedOverRadius * kPassedOverRadius) return true;
    return false;
}

void HarvestBot::LeaveZone(double now, const char* windowGoal) {
    // A window met on the way elsewhere (the car crossed its pad) is only closed: the drive
    // goes on to the building the autopilot was heading for.
    if (aim_ == windowGoal) leaveUntil_ = now + kLeaveSeconds;
}

void HarvestBot::FindBuildings() {
    Engine& engine = Engine::Get();
    if (!sellZone_)
        for (BuildZone_Sell* zone : engine.FindObjectsOfType<BuildZone_Sell>())
            if (!dynamic_cast<BuildZone_Railway*>(zone)) sellZone_ = Ref<BuildZone_Sell>(zone);
    if (!upgradeZone_) upgradeZone_ = Ref<BuildZone_Upgrade>(engine.FindObjectOfType<BuildZone_Upgrade>());
    if (!mapZone_) mapZone_ = Ref<BuildZone_Map>(engine.FindObjectOfType<BuildZone_Map>());
    if (!shopZone_) shopZone_ = Ref<BuildZone_Shop>(engine.FindObjectOfType<BuildZone_Shop>());
    if (!farmZone_) farmZone_ = Ref<BuildZone_Farm>(engine.FindObjectOfType<BuildZone_Farm>());
    // Hidden on island 1: found once the trolley stands.
    if (!railZone_) railZone_ = Ref<BuildZone_Railway>(engine.FindObjectOfType<BuildZone_Railway>());
}

bool HarvestBot::ShouldOpenTrolley() const {
    const TrolleyManager* trolley = TrolleyManager::Instance();
    if (!trolley || !trolley->IsUnlockTrolley() || trolley->IsOpenTrolley()) return false;
    if (trolleyAskedOn_ == UserData::Instance().StageLevel()) return false;
    const SDKManager* sdk = SDKManager::Instance();
    const bool video = videos_ != VideoPolicy::Never && sdk && sdk->GetRewardedVideoReady();
    return UserData::Instance().gem() >= 10 || video;
}

std::optional<Upgrade> HarvestBot::AffordableUpgrade() {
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
        goal_ = aim_ = goal;
        return true;
    };
    const bool mayUseBuildings = now >= leaveUntil_;
    const bool mayUpgrade = mayUseBuildings && now >= upgradesRestUntil_;
    const TrolleyManager* trolley = TrolleyManager::Instance();
    if (full && trolley && trolley->IsCanSell()) return driveTo(railZone_, "trolley");
    if (full) return driveTo(sellZone_, "sell");
    if (mayUseBuildings && ShouldOpenTrolley()) return driveTo(railZone_, "open trolley");
    if (mayUseBuildings && BuyingPolicy::AffordableSkin() >= 0) return driveTo(shopZone_, "skin");
    if (mayUseBuildings && BuyingPolicy::AffordablePet() >= 0) return driveTo(farmZone_, "pet");
    if (ShouldTravel(now)) {
        if (carried > 0) return driveTo(sellZone_, "sell");
        if (mayUpgrade && AffordableUpgrade()) return driveTo(upgradeZone_, "upgrade");
        if (mayUseBuildings) return driveTo(mapZone_, "travel");
    }
    if (carried == 0 && mayUpgrade && AffordableUpgrade()) return driveTo(upgradeZone_, "upgrade");
    if (data.StageLevel() != passedOverIsland_) {
        passedOver_.clear();
        passedOverIsland_ = data.StageLevel();
    }
    if (standing > 0 && field) {
        // Positions only: the field makes no object of a plant the car is merely heading for.
        if (field->NearestPlantAt(car, target)) {
            if (IsPassedOver(target)) {
                // The nearest is one given up on: the nearest of the others, if any.
                Vec3 other;
                if (field->NearestPlantAt(car, other, [this](Vec3 at) { return !IsPassedOver(at); }))
                    target = other;
                else
                    passedOver_.clear();
            }
            goal_ = aim_ = "cut";
            return true;
        }
    }
    if (load && GatherTarget(car, target)) {
        goal_ = aim_ = "gather";
        return true;
    }
    // Nothing left to take: the last load is sold too.
    if (carried > 0) return driveTo(sellZone_, "sell");
    goal_ = aim_ = "done";
    return false;
}

const std::vector<Ref<GameObject>>& HarvestBot::Canvases() {
    Engine& engine = Engine::Get();
    // The canvases come with a scene: gathered again when another scene is active, or one of
    // them is gone (at most once a frame while there is none), not by a walk over every
    // object for each look at a button.
    const bool gone = std::any_of(canvasRoots_.begin(), canvasRoots_.end(),
                                  [](const Ref<GameObject>& r) { return !r.Get(); });
    if (canvasRootsScene_ != engine.ActiveSceneId() || gone ||
        (canvasRoots_.empty() && canvasRootsFrame_ != engine.frameCount())) {
        canvasRootsScene_ = engine.ActiveSceneId();
        canvasRootsFrame_ = engine.frameCount();
        canvasRoots_.clear();
        engine.ForEachObject([&](GameObject& go) {
            if (!go.transform()->parent() && go.name() == kCanvas) canvasRoots_.emplace_back(&go);
        });
    }
    return canvasRoots_;
}

GameObject* HarvestBot::FindPath(const std::string& path) {
    const std::string_view whole(path);
    if (whole.substr(0, kCanvas.size()) != kCanvas || whole.substr(kCanvas.size(), 1) != "/")
        return Engine::Get().Find(path);
    const std::string_view rest = whole.substr(kCanvas.size() + 1);
    for (const Ref<GameObject>& ref : Canvases()) {
        GameObject* root = ref.Get();
        if (!root->activeInHierarchy()) continue;
        if (Transform* t = root->transform()->Find(rest); t && t->gameObject()->activeInHierarchy())
            return t->gameObject();
    }
    return nullptr;
}

bool HarvestBot::Click(const std::string& path) {
    Engine& engine = Engine::Get();
    GameObject* go = FindPath(path);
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

bool HarvestBot::TakeOffer(const std::string& offer) {
    bool take = videos_ == VideoPolicy::Always;
    if (videos_ == VideoPolicy::Half) take = (offersTaken_ + offersDeclined_) % 2 == 0;
    ++(take ? offersTaken_ : offersDeclined_);
    Log::Info(std::string("autopilot: ") + (take ? "takes" : "declines") + " the video offer " + offer);
    return take;
}

bool HarvestBot::Answer(const std::string& key) {
    for (const auto& [shown, take] : answers_)
        if (shown == key) return take;
    answers_.emplace_back(key, TakeOffer(key));
    return answers_.back().second;
}

void HarvestBot::Forget(const std::string& key) {
    answers_.erase(
        std::remove_if(answers_.begin(), answers_.end(), [&](const auto& a) { return a.first == key; }),
        answers_.end());
}

GameObject* HarvestBot::TopWindow() {
    GameObject* top = nullptr;
    for (const Ref<GameObject>& ref : Canvases()) {
        const GameObject* root = ref.Get();
        if (!root || !root->activeInHierarchy()) continue;
        const Transform* canvas = root->transform();
        for (int i = canvas->childCount() - 1; i >= 0; --i) {
            GameObject* child = canvas->GetChild(i)->gameObject();
            if (!child->activeSelf()) continue;
            // The windows the autopilot answers; one later under the canvas covers an earlier one.
            if (const WindowRow* row = FindWindow(child->name()); row && row->answeredByAutopilot) {
                top = child;
                break;
            }
        }
    }
    return top;
}

bool HarvestBot::PressButtons(double realSeconds) {
    // One press a second at most: a button that did nothing is not hammered.
    if (realSeconds < nextClickAt_) return false;
    SDKManager* sdk = SDKManager::Instance();
    const bool video = sdk && sdk->GetRewardedVideoReady();
    // Panels that offer a video or a no-thanks: the answer is given once per showing.
    struct Panel {
        const char* window;  // the window it lies in (the HUD's panels: none)
        const char* rv;
        const char* no;
        const char* offer;
    };
    static constexpr Panel kPanels[] = {
        {"", paths::starReward::RVBtn, paths::starReward::NoThanksBtn, "StarReward"},
        {RowOf(WindowId::WelcomeBack).name, paths::welcomeBack::RVBtn, paths::welcomeBack::NoBtn,
         "WelcomeBack"},
    };
    // The HUD's offer buttons, each answered once each time it shows.
    static constexpr const char* kOffers[][2] = {
        {paths::hud::SellBoosterBtn, "SellBooster"},
        {paths::hud::InfiniteCapacityBtn, "InfiniteCapacity"},
        {paths::hud::InfiniteDamageBtn, "InfiniteDamage"},
        {paths::hud::ExtraGoldBtn, "ExtraGold"},
        {paths::hud::ExtraGemBtn, "ExtraGem"},
    };
    // Notices a building shows when the car drives over its pad: read and closed.
    static constexpr const char* kNotices[][2] = {
        {RowOf(WindowId::Unlock).name, paths::unlock::OkBtn},
        {RowOf(WindowId::Download).name, paths::download::CloseBtn},
    };
    const std::string_view top = top_ ? std::string_view(top_->name()) : std::string_view();
    bool clicked = false;
    for (const auto& [window, close] : kNotices)
        if (!clicked && top == window) clicked = Click(close);
    for (const Panel& panel : kPanels) {
        if (clicked) break;
        if (top != panel.window) continue;
        const GameObject* no = FindPath(panel.no);
        if (!no || !no->activeInHierarchy()) {
            Forget(panel.offer);
            continue;
        }
        clicked = (Answer(panel.offer) && video && Click(panel.rv)) || Click(panel.no);
        if (clicked) Forget(panel.offer);
    }
    for (const auto& [path, offer] : kOffers) {
        if (clicked || top_) break;
        const GameObject* button = FindPath(path);
        if (!button || !button->activeInHierarchy()) {
            Forget(offer);
            continue;
        }
        if (Answer(offer) && video) clicked = Click(path);
    }
    if (clicked) nextClickAt_ = realSeconds + 1.0;
    return clicked;
}

bool HarvestBot::UseGemWindows(double now) {
    const std::string_view top = top_ ? std::string_view(top_->name()) : std::string_view();
    const bool skin = top == NameOf(WindowId::SkinShop), farm = top == NameOf(WindowId::Farm),
               rail = top == NameOf(WindowId::OpenRailway);
    if (!skin && !farm && !rail) return false;
    Lift();
    if (now < nextWindowClickAt_) return true;
    nextWindowClickAt_ = now + kClickGap;
    if (rail) {
        goal_ = "open trolley";
        trolleyAskedOn_ = UserData::Instance().StageLevel();
        const SDKManager* sdk = SDKManager::Instance();
        if (UserData::Instance().gem() >= 10 && Click(paths::railway::GemBtn))
            ++trolleyOpens_;
        else if (sdk && sdk->GetRewardedVideoReady() && TakeOffer("Trolley") && Click(paths::railway::RVBtn))
            ++trolleyOpens_;
        else
            Click(paths::railway::CloseBtn);
        LeaveZone(now, "open trolley");
        return true;
    }
    if (skin) {
        goal_ = "skin";
        if (const int id = BuyingPolicy::AffordableSkin(); id >= 0) {
            if (Click(std::string(paths::skinShop::Skins) + "/Skin" + std::to_string(id) + "/GemBtn"))
                ++purchases_;
            return true;
        }
        Click(paths::skinShop::CloseBtn);
        LeaveZone(now, "skin");
        return true;
    }
    goal_ = "pet";
    const GameObject* petPage = FindPath(paths::farm::PetPage);
    if (petPage && petPage->activeInHierarchy()) {
        Click(paths::farm::BackBtn);
        return true;
    }
    if (const int id = BuyingPolicy::AffordablePet(); id >= 0) {
        if (Click(std::string(paths::farm::Pets) + "/PetItem" + std::to_string(id))) ++purchases_;
        return true;
    }
    Click(paths::farm::CloseBtn);
    LeaveZone(now, "pet");
    return true;
}

std::string HarvestBot::RowPath(Upgrade upgrade) {
    // Rows 0-2 are the blades' tab, 3-4 the car's, 5-6 the trolley's.
    static constexpr const char* kPages[] = {"SawPage", "TruckPage", "TrolleyPage/Unlocked"};
    return std::string(paths::upgrade::Pages) + "/" + kPages[TabOf(upgrade)] + "/Row" +
           std::to_string(static_cast<int>(upgrade));
}

bool HarvestBot::ShowRow(Upgrade upgrade) {
    static constexpr const char* kTabs[] = {paths::upgrade::SawBtn, paths::upgrade::TruckBtn,
                                            paths::upgrade::TrolleyBtn};
    const int tab = TabOf(upgrade);
    auto* window = top_ ? top_->GetComponent<UpgradeWindow>() : nullptr;
    if (!window || window->SelectIndex() == tab) return true;
    Click(kTabs[tab]);
    return false;
}

bool HarvestBot::UpgradeByVideo(std::optional<Upgrade> upgrade) {
    if (!upgrade || videos_ == VideoPolicy::Never) return false;
    const SDKManager* sdk = SDKManager::Instance();
    if (!sdk || !sdk->GetRewardedVideoReady()) return false;
    if (!upgradeVideoAsked_) {
        // One offer a visit: asked once, then the window closes after that video or none.
        upgradeVideoAsked_ = true;
        upgradeVideoTaken_ =
            TakeOffer(std::string("Upgrade ") + std::string(UpgradeShop::Placement(*upgrade)));
        upgradeVideoRow_ = upgrade;
    }
    if (!upgradeVideoTaken_ || upgradeVideoRow_ != upgrade) return false;
    if (!ShowRow(*upgrade)) return true;
    if (!Click(RowPath(*upgrade) + "/RVBtn")) return false;
    upgradeVideoTaken_ = false;
    ++upgradeClicks_;
    return true;
}

bool HarvestBot::UseWindows(double now) {
    const std::string_view top = top_ ? std::string_view(top_->name()) : std::string_view();
    const bool upgradeOpen = top == NameOf(WindowId::Upgrade), mapOpen = top == NameOf(WindowId::Map);
    if (!upgradeOpen) upgradeVideoAsked_ = false;
    if (!upgradeOpen && !mapOpen) return false;
    Lift();
    if (now < nextWindowClickAt_) return true;
    nextWindowClickAt_ = now + kClickGap;
    if (upgradeOpen) {
        goal_ = "upgrade";
        const std::optional<Upgrade> next = AffordableUpgrade();
        if (!next) {
            // All the gold pays for is bought: the next level for a video, if the policy takes
            // the row's offer.
            if (UpgradeByVideo(BuyingPolicy::CheapestUseful())) return true;
            Click(paths::upgrade::CloseBtn);
            LeaveZone(now, "upgrade");
            return true;
        }
        const Upgrade i = *next;
        if (!ShowRow(i)) return true;
        if (Click(RowPath(i) + "/BuyBtn")) {
            ++upgradeClicks_;
            return true;
        }
        // The row offers no buy button after all: leave the window and the upgrades be for a
        // while, and harvest meanwhile.
        Click(paths::upgrade::CloseBtn);
        LeaveZone(now, "upgrade");
        upgradesRestUntil_ = now + kUpgradeRestSeconds;
        return true;
    }
    goal_ = "travel";
    const int island = UserData::Instance().StageLevel();
    if (ShouldTravel(now)) {
        Click(UILevelItem::TravelButtonPath(island + 1));
        ++travels_;
        lastCutAt_ = now;
    } else {
        Click(paths::map::CloseBtn);
    }
    LeaveZone(now, "travel");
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
    top_ = TopWindow();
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
    if (UseWindows(realSeconds) || UseGemWindows(realSeconds)) return;
    if (top_) {
        // A notice or the welcome-back window on top: answered by the next press.
        Lift();
        return;
    }
    Vec3 car = player->GetPlayerPos();
    if (rethink) hasTarget_ = ChooseTarget(car, realSeconds, target_);
    if (!hasTarget_) {
        Lift();
        return;
    }
    // A route round the walls, once the straight way has failed: followed until it ends, the
    // goal changes or it takes too long.
    if (routes_.Active() && (goal_ != routeGoal_ || realSeconds > routeUntil_)) routes_.Drop();
    // A car that barely moved while driving is pressed against a wall or a pond's edge. The
    // first time it backs off sideways; if that does not free it, it plans a route round the
    // walls; when even that fails it backs off to either side and back in turn, each attempt
    // driving a little longer.
    if (realSeconds - checkAt_ >= kStuckCheckSeconds) {
        bool stuck = held_ && FlatDistanceSq(car, checkPos_) < kStuckDistance * kStuckDistance;
        checkPos_ = car;
        checkAt_ = realSeconds;
        // Moving again is not yet free: backed off sideways, a car heading for the same goal
        // may slide back into the same corner (a pond's edge across its way). The attempts
        // start over only once the car has come nearer that goal, or has another.
        const float toGoal = std::sqrt(FlatDistanceSq(car, target_));
        const bool freed = aim_ != stuckAim_ ||
                           FlatDistanceSq(target_, stuckTarget_) > kSameGoal * kSameGoal ||
                           toGoal < stuckToGoal_ - kProgress;
        if (!stuck && freed && realSeconds >= unstickUntil_ && !routes_.Active()) unstickTurn_ = 0;
        if (stuck) {
            stuckAim_ = aim_;
            stuckTarget_ = target_;
            stuckToGoal_ = toGoal;
            // Lifted and pressed again: a finger that lost the joystick finds it anew.
            Lift();
            const unsigned attempt = unstickTurn_++;
            bool routed = false;
            // A plant the car keeps failing to reach is passed over for the others.
            if (attempt >= kGiveUpAttempts && goal_ == "cut") passedOver_.push_back(target_);
            if (attempt % 2 == 1) {
                if (routesIsland_ != UserData::Instance().StageLevel()) {
                    routes_.Build();
                    routesIsland_ = UserData::Instance().StageLevel();
                }
                routed = routes_.Plan(car, target_);
                routeGoal_ = goal_;
                routeUntil_ = realSeconds + kRouteSeconds;
            } else {
                routes_.Drop();
            }
            if (!routed) {
                Vec2 ahead(target_.x - car.x, target_.z - car.z);
                ahead = ahead.Magnitude() > 0.01f ? ahead.Normalized() : Vec2(0, -1);
                const Vec2 left(-ahead.y, ahead.x);
                const Vec2 turns[3] = {left, left * -1.0f, ahead * -1.0f};
                unstickDir_ = turns[attempt % 3];
                unstickUntil_ = realSeconds + kUnstickSeconds * (1 + std::min(attempt, kLongestUnstick));
            }
        }
    }
    if (realSeconds < unstickUntil_) {
        Steer(*stick, unstickDir_);
        return;
    }
    if (Vec3 waypoint; routes_.Active() && routes_.Next(car, waypoint)) {
        Vec2 way(waypoint.x - car.x, waypoint.z - car.z);
        if (way.Magnitude() > 0.05f) {
            Steer(*stick, way.Normalized());
            return;
        }
    }
    Vec2 dir(target_.x - car.x, target_.z - car.z);
    const bool windowGoal = goal_ == "upgrade" || goal_ == "travel" || goal_ == "skin" || goal_ == "pet" ||
                            goal_ == "open trolley";
    // A building's window opens once the car stands still on its pad: the finger lets go well
    // inside the pad, and the window gets a moment to open before the pad counts as done.
    if (windowGoal && dir.Magnitude() < kPadArrival) {
        if (held_) {
            Lift();
            stoppedOnPadAt_ = realSeconds;
            return;
        }
        if (realSeconds - stoppedOnPadAt_ < kPadWaitSeconds) return;
    }
    if (dir.Magnitude() < (windowGoal ? kPadArrival : 0.05f)) {
        framesToRethink_ = 0;
        // On top of a plant that still stands: the blades sweep round the car, not under it.
        // It is passed over; driving on to the next one takes it on the way.
        if (goal_ == "cut") passedOver_.push_back(target_);
        // Standing on a building's pad whose window was closed: leave, and come back later.
        if (windowGoal) leaveUntil_ = realSeconds + kLeaveSeconds;
        // Standing on the sell pad (or the trolley's) with a load it did not take: a pad
        // takes a load as the car drives onto it, so drive off toward the field and back.
        if (goal_ == "sell" || goal_ == "trolley") {
            unstickDir_ = Vec2(0, 1);
            unstickUntil_ = realSeconds + kUnstickSeconds;
        }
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
