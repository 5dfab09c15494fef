// The yard's buildings: zones that open their window (or an unlock notice) while the car
// stands in them, the car body's memory of the zone that opened the window, selling at the
// sell building, the locked and unlocked looks, and the upgrade rules behind the window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "config/ConstantDefine.h"
#include "economy/Balance.h"
#include "economy/buildings/BuildUnLock.h"
#include "economy/buildings/BuildZone_Railway.h"
#include "economy/buildings/BuildZones.h"
#include "economy/buildings/UpgradeShop.h"
#include "economy/cargo/CarBodyCollider.h"
#include "economy/cargo/CollectLogic.h"
#include "events/BuildingWindows.h"
#include "platform/physics/BoxCollider.h"
#include "save/UserData.h"
#include "support/HarvestRig.h"
#include "support/ScopedUserData.h"
#include "world/car/PlayerMoveCtrl.h"

namespace hi::test {
namespace {

// Stands in for the window manager: records what the zones ask for.
class WindowLog final : public BuildingWindows {
public:
    // The tests create the log before the first drive onto a pad, so no request is missed.
    WindowLog() { registration = Register(this); }
    void ShowUpgradeUI() override { calls.push_back("upgrade"); }
    void ShowMapUI() override { calls.push_back("map"); }
    void ShowSkinShopUI() override { calls.push_back("shop"); }
    void ShowFarmUI() override { calls.push_back("farm"); }
    void ShowRailwayUI() override { calls.push_back("railway"); }
    // The kind is logged as its number: the shop gives "unlock 0", the farm "unlock 1" and the
    // factory "unlock 2".
    void ShowUnlockUI(BuildType kind) override {
        calls.push_back("unlock " + std::to_string(static_cast<int>(kind)));
    }
    void CloseAllUI() override { calls.push_back("close"); }
    // Requests in order of arrival, repeats included, so comparing the whole list also catches a
    // window opened twice or closed too often. Declared before the registration, it is destroyed
    // after it.
    std::vector<std::string> calls;

private:
    Connection registration;  // ends with the log
};

// A player with these buildings unlocked, for as long as the result lives.
ScopedUserData Unlocked(bool shop, bool farm, bool factory) {
    // A false is written as 0 rather than left out, so the building is locked whatever the save
    // held before. Keep the result in a named variable: as a temporary it would end with its
    // statement.
    return ScopedUserData({{ConstantDefine::IsUnlockShop, shop ? 1 : 0},
                           {ConstantDefine::IsUnlockFarm, farm ? 1 : 0},
                           {ConstantDefine::IsUnlockFactory, factory ? 1 : 0}});
}

// Builds a pad centred on `at`: with the default size, one at x 6 spans x 4.5 to 7.5. The box is a
// trigger, so it reports the car without blocking it, and it is in place before the zone component
// that depends on it is added.
template <class Zone>
Zone* MakeZone(HarvestRig& rig, Vec3 at, Vec3 size = Vec3(3, 1.5f, 3)) {
    GameObject* go = rig.engine.CreateGameObject("Zone");
    go->SetLayer(LayerNumber(PhysicsLayer::BuildZone));
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    return go->AddComponent<Zone>();
}

// A yard with ground and a car at the origin, plus the car body component that remembers the
// current zone. The car has to be created first, since the component is added to it.
struct YardRig : HarvestRig {
    YardRig() {
        Ground();
        Car(Vec3(0, 0, 0));
        body = car->AddComponent<CarBodyCollider>();
    }
    // Puts the car at `x, z` and lets the physics notice.
    void DriveTo(float x, float z) {
        // The car is placed, not driven, so it touches nothing between the two points. The 0.1 s
        // that follow are five physics steps, in which entering and leaving the zones is noticed.
        car->transform()->SetPosition(Vec3(x, 0, z));
        Run(0.1f);
    }
    CarBodyCollider* body = nullptr;
};

TEST(Buildings, EachZoneOpensItsWindowOrItsUnlockNoticeAndClosesOnLeaving) {
    struct Case {
        const char* zone;
        bool unlocked;
        // The complete list expected from one visit: drive in, move a little inside, drive out.
        std::vector<std::string> calls;
    } cases[] = {
        {"upgrade", false, {"upgrade", "close"}},
        {"map", false, {"map", "close"}},
        {"shop", false, {"unlock 0", "close"}},
        {"shop", true, {"shop", "close"}},
        {"farm", false, {"unlock 1", "close"}},
        // Unlocked, with the farm's remote switch off: nothing opens, leaving still closes.
        {"farm", true, {"close"}},
        {"factory", false, {"unlock 2", "close"}},
        {"factory", true, {"close"}},
        // Without an opened trolley its zone offers the trolley window.
        {"railway", false, {"railway", "close"}},
    };
    for (const Case& c : cases) {
        // A new rig, log and save for each case, so neither a remembered zone nor a logged call
        // carries over to the next.
        YardRig rig;
        WindowLog windows;
        // The three unlocks are set alike; a case looks at one building, so the other two do not
        // matter to it.
        ScopedUserData unlocks = Unlocked(c.unlocked, c.unlocked, c.unlocked);
        const std::string z = c.zone;
        BuildingZone* zone = nullptr;
        const Vec3 at(6, 0.5f, 0);
        if (z == "upgrade") zone = MakeZone<BuildZone_Upgrade>(rig, at);
        if (z == "map") zone = MakeZone<BuildZone_Map>(rig, at);
        if (z == "shop") zone = MakeZone<BuildZone_Shop>(rig, at);
        if (z == "farm") zone = MakeZone<BuildZone_Farm>(rig, at);
        if (z == "factory") zone = MakeZone<BuildZone_Factory>(rig, at);
        if (z == "railway") zone = MakeZone<BuildZone_Railway>(rig, at);
        // Lets the new pad settle while the car is still outside it, at x 0, so that the next move
        // is a real entry.
        rig.Run(0.1f);
        rig.DriveTo(6, 0);
        EXPECT_EQ(rig.body->CurrentZone(), zone) << z << ": remembered even when nothing opened";
        // A small move within the pad is neither an entry nor a leave; if it were taken for one,
        // the list of calls would show an extra entry.
        rig.DriveTo(6, 0.3f);
        rig.DriveTo(0, 0);
        EXPECT_EQ(rig.body->CurrentZone(), nullptr) << z;
        EXPECT_EQ(windows.calls, c.calls) << z << (c.unlocked ? " unlocked" : " locked");
    }
}

TEST(Buildings, OverlappingZonesCloseOnlyWhenTheZoneThatOpenedTheWindowIsLeft) {
    YardRig rig;
    WindowLog windows;
    // Upgrade pad x 3 … 7, map pad x 6 … 10: the car (1.4 wide) fits in both at x 6.5.
    auto* upgrade = MakeZone<BuildZone_Upgrade>(rig, Vec3(5, 0.5f, 0), Vec3(4, 1.5f, 3));
    auto* map = MakeZone<BuildZone_Map>(rig, Vec3(8, 0.5f, 0), Vec3(4, 1.5f, 3));
    rig.Run(0.1f);
    // The car reaches 0.7 to either side of its centre. At x 4 it covers 3.3 to 4.7, the upgrade
    // pad alone; at 6.5 it covers 5.8 to 7.2 and touches both; at 9 it covers 8.3 to 9.7, the map
    // pad alone; at 14 it is clear of both.
    rig.DriveTo(4, 0);
    EXPECT_EQ(rig.body->CurrentZone(), upgrade);
    rig.DriveTo(6.5f, 0);
    EXPECT_EQ(rig.body->CurrentZone(), map) << "the later window is the current one";
    rig.DriveTo(9, 0);  // out of the upgrade pad only
    EXPECT_EQ(rig.body->CurrentZone(), map);
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"upgrade", "map"}))
        << "leaving the other pad closes nothing";
    // Now the pad that opened the current window is left, and the one close follows.
    rig.DriveTo(14, 0);
    EXPECT_EQ(rig.body->CurrentZone(), nullptr);
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"upgrade", "map", "close"}));
}

TEST(Buildings, TheSellZoneSellsOnEntryWithOneRoutineAndKeepsLaterDropsForTheNextEntry) {
    YardRig rig;
    WindowLog windows;
    auto* zone = MakeZone<BuildZone_Sell>(rig, Vec3(8, 0.5f, 0));
    zone->m_SellPos = Ref<GameObject>(rig.engine.CreateGameObject("SellPos"));
    UserData& data = UserData::Instance();
    auto load = [&] { return rig.collector->GetAllCollectObjs().size(); };
    // Six drops, alternately right and left of the car at x 1.2 and -1.2, with z going from -1 to
    // 1.5 in steps of 0.5.
    for (int i = 0; i < 6; ++i) rig.Drop(Vec3(i % 2 ? 1.2f : -1.2f, 0.3f, -1.0f + 0.5f * i));
    rig.Run(2.5f);
    // The gold sums below count on exactly six drops, so the test stops here if the car has not
    // taken them all.
    ASSERT_EQ(load(), 6u);
    // This test works on the shared progress without replacing it, so gold and sales are compared
    // with their values at this point, not with fixed numbers.
    const float gold = data.gold();
    const int sales = data.SellTimes();
    rig.DriveTo(8, 0);
    // The car hands over its whole load on entry, and the visit counts as one sale however many
    // drops it held; the gold is paid drop by drop afterwards.
    EXPECT_EQ(load(), 0u);
    EXPECT_EQ(data.SellTimes(), sales + 1);
    EXPECT_TRUE(windows.calls.empty()) << "selling opens no window";
    EXPECT_EQ(rig.body->CurrentZone(), nullptr);

    // Drops taken while the car stands on the pad stay on it.
    for (int i = 0; i < 4; ++i) rig.Drop(Vec3(8 + (i % 2 ? 1.2f : -1.2f), 0.3f, -0.5f + 0.5f * i));
    rig.Run(2.5f);
    EXPECT_EQ(load(), 4u);
    // The first load has been paid in full by now, and the four new drops have added nothing: the
    // sum is still six drops.
    EXPECT_NEAR(data.gold() - gold, 6 * BuildZone_Sell::DropGold(), 1e-3f);

    // Out and in again: sold. A second hand-over while the first still runs joins its queue:
    // one drop leaves per step of the one routine, never two.
    rig.DriveTo(0, 0);
    // It takes a new entry to sell the four drops that were loaded on the pad.
    rig.DriveTo(8, 0);
    EXPECT_EQ(load(), 0u);
    EXPECT_EQ(data.SellTimes(), sales + 2);
    std::vector<Ref<GameObject>> more;
    for (int i = 0; i < 10; ++i) more.emplace_back(rig.engine.CreateGameObject("Drop"));
    // The same ten objects are handed over twice. The queue counts entries, not distinct objects,
    // so this adds 20 sales of one drop each.
    zone->Sell(more);
    zone->Sell(more);
    const float before = data.gold();
    rig.Run(0.1f);  // five steps
    // Five steps can pay for at most five drops. Two routines running side by side could pay for
    // up to ten and would break this limit.
    EXPECT_LE(data.gold() - before, 5 * BuildZone_Sell::DropGold() + 1e-3f);
    // The 20 entries need at least 20 steps, so after five the routine has to be still at work.
    EXPECT_TRUE(zone->IsSelling());
    // At 0.02 s a step this is 50 steps, enough to empty the queue.
    rig.Run(1);
    EXPECT_FALSE(zone->IsSelling());
    // 6 drops from the first entry, 4 from the second and 2 * 10 from the direct hand-overs make
    // 30.
    EXPECT_NEAR(data.gold() - gold, 30 * BuildZone_Sell::DropGold(), 1e-2f);
}

TEST(Buildings, BuildingLooksFollowTheUnlocksAndRefreshAfterATravel) {
    HarvestRig rig;
    ScopedUserData unlocks = Unlocked(false, false, false);
    // One building: its lock component and the two child objects, of which one is shown at a time.
    struct Look {
        BuildUnLock* lock;
        GameObject* open;
        GameObject* closed;
    };
    std::vector<Look> looks;
    for (BuildType kind : {BuildType::Shop, BuildType::Farm, BuildType::Factory, BuildType::Railway}) {
        GameObject* go = rig.engine.CreateGameObject("Building");
        Look l{nullptr, rig.engine.CreateGameObject("Open", go->transform()),
               rig.engine.CreateGameObject("Closed", go->transform())};
        l.lock = go->AddComponent<BuildUnLock>();
        l.lock->m_BuildType = kind;
        // The fields are filled in after the component is added but before the first frame runs,
        // so the lock must not need them any earlier than that.
        l.lock->m_UnlcokBuild = Ref<GameObject>(l.open);
        l.lock->m_LcokBuild = Ref<GameObject>(l.closed);
        looks.push_back(l);
    }
    rig.Run(0.05f);
    for (const Look& l : looks) {
        EXPECT_FALSE(l.open->activeSelf());
        EXPECT_TRUE(l.closed->activeSelf());
    }
    // Laid over the first set of unlocks, which is still alive. The two end in reverse order, so
    // the later one is undone first.
    ScopedUserData later = Unlocked(true, false, true);
    // Handlers run inside the broadcast, so the looks can be checked right after it without
    // running a frame. The order of the expected values is that of the kinds in the loop above.
    EventManager::Instance().Broadcast(EventDefine::UI_ChangeLevel, EventArgs::Empty());
    const bool expected[] = {true, false, true, false};  // the railway always shows its lock
    for (std::size_t i = 0; i < looks.size(); ++i) {
        EXPECT_EQ(looks[i].open->activeSelf(), expected[i]) << i;
        EXPECT_EQ(looks[i].closed->activeSelf(), !expected[i]) << i;
    }
}

// Saves, the ad account and the logs know each upgrade by these names: a row may change
// anything but them.
TEST(Buildings, EachUpgradeKeepsItsStorageKeyEventAndVideoPlacement) {
    // The names are written out here instead of being taken from the constants, so renaming one in
    // the code fails the test. The unusual spellings, such as MeveSpeed, are part of the stored
    // names and have to stay.
    struct Names {
        Upgrade kind;
        const char* key;
        EventDefine event;
        const char* placement;
    } const names[] = {
        {Upgrade::BladeCount, "Blade_CountLevel", EventDefine::UI_upgrade_addCountBlade,
         "upgrade_addCountBlade"},
        {Upgrade::BladeSpin, "Blade_RotateSpeedLevel", EventDefine::UI_upgrade_rotateSpeed,
         "upgrade_rotateSpeed"},
        {Upgrade::BladeSize, "Blade_SizeLevel", EventDefine::UI_upgrade_size, "upgrade_size"},
        {Upgrade::CarCapacity, "Car_CapacityLevel", EventDefine::UI_UpgradeCar_Capacity,
         "UpgradeCar_Capacity"},
        {Upgrade::CarSpeed, "Car_MoveSpeedLevel", EventDefine::UI_UpgradeCar_MeveSpeed,
         "UpgradeCar_MeveSpeed"},
        {Upgrade::TrolleyCapacity, "Trolley_CapacityLevel", EventDefine::UI_UpgradeTrolley_Capacity,
         "UpgradeTrolley_Capacity"},
        {Upgrade::TrolleySpeed, "Trolley_MoveSpeedLevel", EventDefine::UI_UpgradeTrolley_MeveSpeed,
         "UpgradeTrolley_MeveSpeed"},
    };
    // A new upgrade row without an entry in this list fails here, so its names get pinned down
    // too.
    ASSERT_EQ(std::size(names), kUpgradeRows.size());
    for (const Names& n : names) {
        const UpgradeRow& row = UpgradeRowOf(n.kind);
        EXPECT_EQ(row.key, n.key);
        EXPECT_EQ(row.event, n.event) << n.key;
        EXPECT_EQ(row.placement, n.placement) << n.key;
        EXPECT_EQ(UpgradeShop::Placement(n.kind), n.placement) << n.key;
    }
    // The level a row reads is the one saved under its key.
    ScopedUserData progress(
        {{ConstantDefine::Car_MoveSpeedLevel, 7}, {ConstantDefine::Trolley_CapacityLevel, 4}});
    EXPECT_EQ(UpgradeShop::Level(Upgrade::CarSpeed), 7);
    EXPECT_EQ(UpgradeShop::Level(Upgrade::TrolleyCapacity), 4);
    // This level was not put in the save above, so it reads as 1, the level a player starts with.
    EXPECT_EQ(UpgradeShop::Level(Upgrade::BladeSize), 1);
}

TEST(Buildings, UpgradePricesComeFromTheTableRowOfTheLevelAndStopAtTheMaximum) {
    HarvestRig rig;  // the shipped table, read from the assets
    const ConfigManager& config = ConfigManager::Instance();
    const ConfigItem& row3 = config.GetUpgradeConfigs(3);
    EXPECT_EQ(UpgradeShop::GetCost(Upgrade::BladeCount, 3), row3.sawBlades);
    EXPECT_EQ(UpgradeShop::GetCost(Upgrade::BladeSpin, 3), row3.rotateSpeed);
    EXPECT_EQ(UpgradeShop::GetCost(Upgrade::BladeSize, 3), row3.sawSize);
    EXPECT_EQ(UpgradeShop::GetCost(Upgrade::CarCapacity, 3), row3.carCapacity);
    EXPECT_EQ(UpgradeShop::GetCost(Upgrade::CarSpeed, 3), row3.carSpeed);
    EXPECT_EQ(UpgradeShop::GetCost(Upgrade::TrolleyCapacity, 3), row3.carCapacity)
        << "the trolley is priced from the car's columns";
    EXPECT_EQ(UpgradeShop::GetCost(Upgrade::TrolleySpeed, 3), row3.carSpeed);
    // The number 9 is outside the seven upgrades, so no table column belongs to it and a flat 300
    // is returned.
    EXPECT_EQ(UpgradeShop::GetCost(static_cast<Upgrade>(9), 3), 300);
    // A strengthening block can carry blade count past 11 in a run: still the maximum there.
    for (Upgrade capped : {Upgrade::BladeCount, Upgrade::CarCapacity, Upgrade::TrolleyCapacity})
        for (int level : {11, 12, 14})
            EXPECT_EQ(UpgradeShop::GetCost(capped, level), -1) << static_cast<int>(capped) << " " << level;
    EXPECT_GT(UpgradeShop::GetCost(Upgrade::BladeCount, 10), 0) << "one purchase before the maximum";
    // Level 11 is where blade count answers -1, so the same level shows that the limit belongs to
    // the upgrade and not to the table.
    EXPECT_GT(UpgradeShop::GetCost(Upgrade::BladeSpin, 11), 0) << "blade spin has no maximum";
    const ConfigItem& last = config.Data().configItems.back();
    // Blade spin is used because it has no maximum: a capped upgrade would answer -1 before the
    // table's fallback row came into play.
    EXPECT_EQ(UpgradeShop::GetCost(Upgrade::BladeSpin, last.level + 40), last.rotateSpeed)
        << "beyond the table: its last row";

    // The level bar: tenths up to 11, then each block of ten again.
    struct Bar {
        // With n = level - 1, the values listed are n / 10 when n is a multiple of ten, and
        // otherwise just the last digit of n in tenths. Level 11 gives 1 and level 21 gives 2,
        // while level 12 gives 0.1 and level 20 gives 0.9.
        int level;
        float value;
    } bars[] = {{1, 0}, {10, 0.9f}, {11, 1}, {12, 0.1f}, {20, 0.9f}, {21, 2}, {22, 0.1f}};
    for (const Bar& b : bars) EXPECT_NEAR(UpgradeShop::SliderValue(b.level), b.value, 1e-6f) << b.level;
}

TEST(Buildings, ABoughtUpgradeTakesThePriceAndReachesTheCarAtOnce) {
    HarvestRig rig;
    ScopedUserData progress({{ConstantDefine::Data_gold, 100100.0f}});
    UserData& data = progress.data();
    rig.Car(Vec3(0, 0, 0));
    // Lets the car's components start before their speeds are read as the values to compare with.
    rig.Run(0.05f);
    // Listens to the blade count event alone, so the purchases of other upgrades below do not add
    // to it.
    EventLog counted(EventDefine::UI_upgrade_addCountBlade);
    const float speed = rig.move->MoveSpeed();
    const float harvest = rig.move->GetCurHarvestSpeed();
    const int capacity = Balance::CarCapacity(data.Car_CapacityLevel());

    int level = UpgradeShop::Level(Upgrade::CarSpeed);
    float gold = data.gold();
    // The price is that of the level the player has now, not of the level being bought.
    ASSERT_TRUE(UpgradeShop::BuyWithGold(Upgrade::CarSpeed, UpgradeShop::GetCost(Upgrade::CarSpeed, level)));
    EXPECT_EQ(UpgradeShop::Level(Upgrade::CarSpeed), level + 1);
    // `level` still holds the value from before the purchase, so this is the price that was paid.
    // The tolerance is needed because a float near 100100 moves in steps of about 0.008.
    EXPECT_NEAR(gold - data.gold(), static_cast<float>(UpgradeShop::GetCost(Upgrade::CarSpeed, level)),
                1e-2f);
    // Car speed is capped at 600. No frame runs between the purchase and this check, so the new
    // speed has to arrive within the call itself.
    EXPECT_EQ(rig.move->MoveSpeed(), std::min(speed + 10, 600.0f)) << "car speed +10";

    ASSERT_TRUE(UpgradeShop::BuyWithGold(
        Upgrade::BladeSize,
        UpgradeShop::GetCost(Upgrade::BladeSize, UpgradeShop::Level(Upgrade::BladeSize))));
    EXPECT_GT(rig.move->GetCurHarvestSpeed(), harvest) << "a bigger blade cuts faster";

    ASSERT_TRUE(UpgradeShop::BuyWithGold(
        Upgrade::CarCapacity,
        UpgradeShop::GetCost(Upgrade::CarCapacity, UpgradeShop::Level(Upgrade::CarCapacity))));
    EXPECT_EQ(Balance::CarCapacity(data.Car_CapacityLevel()), capacity + 30);

    // A video's level takes no gold and is announced all the same.
    gold = data.gold();
    level = UpgradeShop::Level(Upgrade::BladeCount);
    // Raises the level and announces it without going through the payment, which is why the gold
    // can be compared exactly.
    UpgradeShop::DoUpgrade(Upgrade::BladeCount);
    EXPECT_EQ(UpgradeShop::Level(Upgrade::BladeCount), level + 1);
    EXPECT_EQ(data.gold(), gold);
    EXPECT_EQ(counted.calls.size(), 1u);

    // Not enough gold, or the maximum: nothing changes.
    data.SubGold(static_cast<int>(data.gold()));
    level = UpgradeShop::Level(Upgrade::BladeSpin);
    EXPECT_FALSE(
        UpgradeShop::BuyWithGold(Upgrade::BladeSpin, UpgradeShop::GetCost(Upgrade::BladeSpin, level)));
    // -1 is what GetCost answers at the maximum. It has to be refused as such: with 0 gold left, a
    // plain check for enough gold would let it through.
    EXPECT_FALSE(UpgradeShop::BuyWithGold(Upgrade::BladeCount, -1));
    EXPECT_EQ(UpgradeShop::Level(Upgrade::BladeSpin), level);
    // Exactly 0 is expected although the amount was cut to an integer before it was subtracted:
    // the starting gold and the prices are whole numbers, so no fraction is left over.
    EXPECT_EQ(data.gold(), 0);
}

}  // namespace
}  // namespace hi::test
