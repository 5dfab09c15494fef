#pragma once
// The autopilot: plays the whole loop through the real input paths, as a finger would. It
// presses the joystick's base and drags toward the nearest standing plant; with the load full
// (or nothing left to take) it drives to the sell building; with gold for the upgrade its
// buying rule picks (BuyingPolicy) it drives to the upgrade building and buys in the window by
// clicking its buttons; once the island
// has three stars, or the harvest has stalled, it drives to the map building and clicks the
// next island's travel button. Where the rail trolley stands it opens it in its window (with
// gems, or a video) and unloads into it before the sell building; it buys the car skins and the
// pets its gems pay for in the skin shop and the farm. It answers the offers of a rewarded
// video (the boosters, the star rewards, the welcome-back gift, the trolley, an upgrade row's
// video button once it has bought what its gold pays for) by its video policy: a player keen on
// rewards takes every one, a player who never watches answers each with its no-thanks path,
// and one in between takes every second. It closes the notices of locked buildings, all
// through clicks, and always answers the topmost window first. Where driving straight fails (a pond, a bay of
// the coast) it follows a route round the walls (BotRoutes), and passes over plants it cannot get to.

#include <optional>
#include <string>
#include <vector>

#include "app/BotRoutes.h"
#include "app/VideoPolicy.h"
#include "economy/Upgrades.h"

#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

namespace hi {

class BuildZone_Sell;
class BuildZone_Upgrade;
class BuildZone_Map;
class BuildZone_Shop;
class BuildZone_Farm;
class BuildZone_Railway;
class GameObject;
class Joystick;

class HarvestBot {
public:
    explicit HarvestBot(VideoPolicy videos = VideoPolicy::Always) : videos_(videos) {}
    // Before each frame: chooses a heading and moves the pointer on the joystick, or clicks
    // in an open window.
    void Tick(double realSeconds);
    // What the bot is doing, for the state line.
    const std::string& Goal() const { return goal_; }
    // Upgrade clicks and travel clicks made.
    int UpgradeClicks() const { return upgradeClicks_; }
    int Travels() const { return travels_; }
    // Skins and pets bought, trolley openings and loads handed to the trolley.
    int Purchases() const { return purchases_; }
    int TrolleyOpens() const { return trolleyOpens_; }
    // Offers of a video taken and declined so far.
    int OffersTaken() const { return offersTaken_; }
    int OffersDeclined() const { return offersDeclined_; }

private:
    bool ChooseTarget(Vec3 car, double now, Vec3& target);
    bool GatherTarget(Vec3 car, Vec3& target);
    // The upgrade the buying rule picks and the gold pays for now, if any (BuyingPolicy).
    static std::optional<Upgrade> AffordableUpgrade();
    bool ShouldTravel(double now) const;
    // The trolley stands closed here and the gems or a video would open it.
    bool ShouldOpenTrolley() const;
    // Clicks in the skin shop, farm or trolley window when it is the topmost; true if so.
    bool UseGemWindows(double now);
    // Clicks in the upgrade or map window when it is the topmost; true if so.
    bool UseWindows(double now);
    // Buys the next upgrade's level with a video, if the policy takes that offer; true when
    // it clicked (or is on its way to the row's tab).
    bool UpgradeByVideo(std::optional<Upgrade> upgrade);
    // The upgrade window's row of `upgrade`, and its tab (0 blades, 1 car, 2 trolley).
    static std::string RowPath(Upgrade upgrade);
    static int TabOf(Upgrade upgrade) { return static_cast<int>(UpgradeRowOf(upgrade).part); }
    // Brings the row's tab forward; true when it already shows.
    bool ShowRow(Upgrade upgrade);
    // The policy's answer to one offer of a video, logged and counted: true to take it.
    bool TakeOffer(const std::string& offer);
    // The answer to the offer `key` while it stays on screen: asked once each time it shows.
    bool Answer(const std::string& key);
    void Forget(const std::string& key);
    // The topmost open window of those the autopilot answers, or null.
    GameObject* TopWindow();
    // The root objects named "Canvas", gathered again when the scene changes or one is gone.
    const std::vector<Ref<GameObject>>& Canvases();
    // Presses one HUD or window button if one wants pressing; true when it pressed one.
    bool PressButtons(double realSeconds);
    // Presses the element at `path` if it is on screen and clickable.
    bool Click(const std::string& path);
    // The active object at `path`, as Engine::Find gives it; paths below "Canvas" are looked up
    // from the roots of that name, gathered again only when the scene changes or one is gone,
    // not by a walk over every object each time.
    GameObject* FindPath(const std::string& path);
    void Steer(Joystick& stick, Vec2 direction);
    void Lift();
    void FindBuildings();
    bool IsPassedOver(Vec3 at) const;
    // After closing the window of `windowGoal`'s building: its zone is left alone for a while
    // if the autopilot had driven there for it.
    void LeaveZone(double now, const char* windowGoal);

    Ref<Joystick> stick_;
    Ref<BuildZone_Sell> sellZone_;
    Ref<BuildZone_Upgrade> upgradeZone_;
    Ref<BuildZone_Map> mapZone_;
    Ref<BuildZone_Shop> shopZone_;
    Ref<BuildZone_Farm> farmZone_;
    Ref<BuildZone_Railway> railZone_;
    VideoPolicy videos_;
    int offersTaken_ = 0;
    int offersDeclined_ = 0;
    // Offers on screen and the answer given to each, until they go.
    std::vector<std::pair<std::string, bool>> answers_;
    // The window answered this frame: the topmost open one.
    GameObject* top_ = nullptr;
    // An upgrade row's video was offered during this visit to the upgrade window.
    bool upgradeVideoAsked_ = false;
    bool upgradeVideoTaken_ = false;
    std::optional<Upgrade> upgradeVideoRow_;
    static constexpr int kPointer = 7;       // a pointer id of its own, away from the mouse's
    static constexpr int kClickPointer = 6;  // clicks, away from the joystick's finger
    bool held_ = false;
    Vec2 lastPoint_{};
    bool clickHeld_ = false;
    Vec2 clickPoint_{};
    double nextClickAt_ = 0;        // HUD offers and rewards
    double nextWindowClickAt_ = 0;  // the building windows
    Vec3 target_{};
    bool hasTarget_ = false;
    int framesToRethink_ = 0;
    // Stuck detection: where the car was when the last progress check ran.
    Vec3 checkPos_{};
    double checkAt_ = 0;
    double unstickUntil_ = 0;
    Vec2 unstickDir_{};
    unsigned unstickTurn_ = 0;
    // The goal and target the car last got stuck on, and how far from the target it was then.
    std::string stuckAim_;
    Vec3 stuckTarget_{};
    float stuckToGoal_ = 0;
    // The way round the walls, planned when driving straight at the goal has failed.
    BotRoutes routes_;
    int routesIsland_ = 0;
    std::string routeGoal_;
    double routeUntil_ = 0;
    // The root objects named "Canvas" in the engine's order, and the scene and frame they were
    // gathered in.
    std::vector<Ref<GameObject>> canvasRoots_;
    int canvasRootsScene_ = -1;
    std::uint64_t canvasRootsFrame_ = ~std::uint64_t{0};
    // Plants given up on (the car kept getting stuck on the way): passed over on this island.
    std::vector<Vec3> passedOver_;
    int passedOverIsland_ = 0;
    // Stall detection: the island's cut count and when it last grew.
    int island_ = 0;
    int lastCut_ = -1;
    double lastCutAt_ = 0;
    // After a window is done with, the bot leaves its zone before it may come back.
    double leaveUntil_ = 0;
    // When the finger let go on a building's pad to let its window open.
    double stoppedOnPadAt_ = -1e9;
    double upgradesRestUntil_ = 0;
    int upgradeClicks_ = 0;
    int travels_ = 0;
    int purchases_ = 0;
    int trolleyOpens_ = 0;
    // The island on which the trolley's window was last answered: asked once per island.
    int trolleyAskedOn_ = 0;
    std::string goal_ = "idle";
    std::string aim_;  // the goal the last target was chosen for (goal_ follows open windows)
};

}  // namespace hi
