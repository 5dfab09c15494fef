// The rail trolley: it takes only what it has room for from the top of the car's stack, pays
// each drop as it is loaded, sets off when full or when the car leaves with a load, takes
// longer at low speed levels, loses its load at the end of the rail and is back half a second
// later; travelling closes it, and island 1 or the gem economy off hides it.

#include <gtest/gtest.h>

#include <map>

#include "config/ABTestManager.h"
#include "config/ConstantDefine.h"
#include "economy/Balance.h"
#include "economy/DropObjBase.h"
#include "economy/buildings/BuildZone_Railway.h"
#include "economy/buildings/TrolleyManager.h"
#include "economy/cargo/CollectLogic.h"
#include "platform/sdk/PublisherSdk.h"
#include "save/UserData.h"
#include "support/HarvestRig.h"
#include "support/ScopedUserData.h"

namespace hi::test {
namespace {

void SetGemAndTrolley(int value) {
    PublisherSdk::Get().SetRemoteValues(std::map<std::string, int>{{"GemAndTrolley", value}});
    ABTestManager::Instance()->OnVelmoraReadyEvent();
}

// A railway in the rig's world: zone, trolley body (with the load's parent on it), closed
// look and a straight rail of two points 10 units long, on island 2 with the gem economy on.
struct TrolleyRig : HarvestRig {
    explicit TrolleyRig(int island = 2, int trolleySpeedLevel = 1)
        : progress({{ConstantDefine::Trolley_MoveSpeedLevel, trolleySpeedLevel}}) {
        progress.data().SetSelectLevel(island);
        SetGemAndTrolley(1);
        Ground();
        Car(Vec3(0, 0, 0));
        root = engine.CreateGameObject("Railway");
        root->transform()->SetPosition(Vec3(6, 0, 0));
        GameObject* zoneObj = engine.CreateGameObject("RailwayZone", root->transform());
        zone = zoneObj->AddComponent<BuildZone_Railway>();
        GameObject* stop = engine.CreateGameObject("Stop", root->transform());
        body = engine.CreateGameObject("Body", stop->transform());
        body->transform()->SetLocalEulerAngles(Vec3(0, 180, 0));
        dropParent = engine.CreateGameObject("DropParent", body->transform());
        notice = engine.CreateGameObject("FullNotice", dropParent->transform());
        notice->SetActive(false);
        zone->m_SellPos = Ref<GameObject>(engine.CreateGameObject("SellPos", stop->transform()));
        zone->m_DropParent = Ref<GameObject>(dropParent);
        zone->m_FullNotice = Ref<GameObject>(notice);
        lock = engine.CreateGameObject("Lock", root->transform());
        GameObject* managerObj = engine.CreateGameObject("TrolleyManager");
        trolley = managerObj->AddComponent<TrolleyManager>();
        trolley->buildZone_Railway = Ref<BuildZone_Railway>(zone);
        trolley->m_TrolleyBody = Ref<GameObject>(body);
        trolley->m_TrolleyRoot = Ref<GameObject>(root);
        trolley->m_TrolleyLock = Ref<GameObject>(lock);
        for (float z : {-4.0f, -10.0f}) {
            GameObject* point = engine.CreateGameObject("Point", stop->transform());
            point->transform()->SetLocalPosition(Vec3(0, 0, z));
            trolley->trolleySellPathObjs.emplace_back(point);
        }
        Frame();
    }
    ~TrolleyRig() { SetGemAndTrolley(0); }

    // `n` drops in the car's stack, beside its body (wherever the car stands).
    void Load(int n) {
        const Vec3 at = car->transform()->position();
        for (int i = 0; i < n; ++i)
            Drop(at + Vec3(i % 2 ? 1.2f : -1.2f, 0.3f, -1.2f + 0.8f * static_cast<float>(i / 2 % 4)));
        Run(2.6f);
        ASSERT_EQ(static_cast<int>(collector->GetAllCollectObjs().size()), n);
    }
    // `n` drops handed to the zone straight away, taken off the ground as the collector does.
    void Preload(int n) {
        std::vector<Ref<GameObject>> load;
        for (int i = 0; i < n; ++i) {
            GameObject* d = Drop(Vec3(6, 0.3f, 3));
            d->GetComponent<DropObjBase>()->Collected();
            d->SetActive(true);
            load.emplace_back(d);
        }
        EXPECT_TRUE(zone->Sell(load).empty());
    }

    ScopedUserData progress;
    GameObject* root = nullptr;
    GameObject* body = nullptr;
    GameObject* dropParent = nullptr;
    GameObject* notice = nullptr;
    GameObject* lock = nullptr;
    BuildZone_Railway* zone = nullptr;
    TrolleyManager* trolley = nullptr;
};

TEST(Trolley, TakesOnlyItsFreeRoomFromTheTopOfTheStackAndPaysEachLoadedDrop) {
    TrolleyRig rig;
    UserData& data = UserData::Instance();
    const int capacity = Balance::TrolleyCapacity(data.Trolley_CapacityLevel());
    ASSERT_EQ(capacity, 50);
    rig.trolley->OpenTrolley();
    rig.Preload(capacity - 3);
    rig.Run(1);
    rig.Load(6);
    std::vector<Ref<GameObject>> stack = rig.collector->GetAllCollectObjs();
    const float gold = data.gold();
    const int sales = data.SellTimes();
    ASSERT_TRUE(rig.trolley->IsCanSell());
    rig.collector->Sell(rig.zone);
    // The bottom three stay on the car, the top three go into the trolley.
    ASSERT_EQ(rig.collector->GetAllCollectObjs().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rig.collector->GetAllCollectObjs()[i], stack[i]);
    EXPECT_EQ(static_cast<int>(rig.zone->SellObjs().size()), capacity);
    EXPECT_EQ(data.SellTimes(), sales + 1);
    EXPECT_FALSE(rig.trolley->IsCanSell()) << "full: takes nothing more";
    rig.Run(0.2f);
    EXPECT_NEAR(data.gold() - gold, 3 * BuildZone_Sell::DropGold(), 1e-3f) << "paid as each drop is loaded";
    EXPECT_NEAR(BuildZone_Sell::DropGold(), 2.3f, 1e-5f) << "island 2's price";
    // The last drop's arrival shows the notice and sends the trolley off.
    rig.Run(1.5f);
    EXPECT_TRUE(rig.notice->activeSelf());
    EXPECT_TRUE(rig.trolley->IsMove());
    for (const Ref<GameObject>& d : rig.zone->LoadedObjs())
        EXPECT_EQ(d->transform()->parent(), rig.dropParent->transform()) << "the load rides on the trolley";

    // A full trolley leaves what it has no room for on the car.
    std::vector<Ref<GameObject>> rest = rig.collector->GetAllCollectObjs();
    EXPECT_EQ(rig.zone->Sell(rest).size(), rest.size());
}

TEST(Trolley, SetsOffWhenTheCarLeavesWithALoadAndNotWithout) {
    TrolleyRig rig;
    rig.trolley->OpenTrolley();
    rig.trolley->CarLeaveTrigger();
    rig.Run(0.5f);
    EXPECT_FALSE(rig.trolley->IsMove()) << "nothing aboard: it stays";
    rig.Load(5);
    rig.collector->Sell(rig.zone);
    EXPECT_TRUE(rig.collector->GetAllCollectObjs().empty()) << "room for all five";
    rig.Run(1);
    EXPECT_FALSE(rig.trolley->IsMove()) << "not full: it waits for the car to go";
    EXPECT_TRUE(rig.trolley->IsCanSell());
    rig.trolley->CarLeaveTrigger();
    EXPECT_TRUE(rig.trolley->IsMove());
    EXPECT_FALSE(rig.trolley->IsCanSell()) << "a trolley on its way takes nothing";
}

TEST(Trolley, TripTimeFollowsTheSpeedLevelThenTheLoadIsGoneAndItComesBack) {
    struct Case {
        int level;
        float seconds;
    } table[] = {{1, 15.0f},  {2, 11.54f}, {3, 9.375f}, {5, 6.82f},
                 {10, 4.05f}, {14, 3.06f}, {15, 3.0f},  {30, 3.0f}};
    for (const auto& c : table)
        EXPECT_NEAR(TrolleyManager::TripDuration(c.level), c.seconds, 0.01f) << c.level;

    for (int level : {1, 15}) {
        SCOPED_TRACE(level);
        TrolleyRig rig(2, level);
        const float trip = TrolleyManager::TripDuration(level);
        rig.trolley->OpenTrolley();
        rig.Load(4);
        rig.collector->Sell(rig.zone);
        rig.Run(0.6f);
        std::vector<Ref<GameObject>> load = rig.zone->LoadedObjs();
        ASSERT_EQ(load.size(), 4u);
        rig.trolley->CarLeaveTrigger();
        rig.Run(trip - 0.2f);
        EXPECT_TRUE(rig.trolley->IsMove());
        EXPECT_LT(rig.body->transform()->localPosition().z, -4) << "past the first point";
        EXPECT_GT(rig.body->transform()->localPosition().z, -10) << "not yet at the end";
        for (const Ref<GameObject>& d : load) EXPECT_TRUE(d) << "still aboard";
        rig.Run(0.3f);
        for (const Ref<GameObject>& d : load) EXPECT_FALSE(d) << "destroyed at the end of the rail";
        EXPECT_TRUE(rig.zone->SellObjs().empty());
        EXPECT_NEAR(rig.body->transform()->localPosition().z, -10, 1e-3f);
        rig.Run(0.3f);
        EXPECT_TRUE(rig.trolley->IsMove()) << "waits half a second at the end";
        rig.Run(0.3f);
        EXPECT_FALSE(rig.trolley->IsMove());
        EXPECT_EQ(rig.body->transform()->localPosition(), Vec3::Zero());
        const Vec3 e = rig.body->transform()->localEulerAngles();
        EXPECT_NEAR(e.y, 180, 0.1f);
        EXPECT_TRUE(rig.trolley->IsCanSell()) << "ready for the next trip";
    }
}

TEST(Trolley, TravellingClosesItAndIslandOneOrTheGemEconomyOffHidesIt) {
    TrolleyRig rig;
    EXPECT_TRUE(rig.root->activeSelf());
    EXPECT_TRUE(rig.lock->activeSelf());
    EXPECT_FALSE(rig.body->activeSelf()) << "closed on arrival";
    EXPECT_FALSE(rig.trolley->IsCanSell());
    rig.trolley->OpenTrolley();
    EXPECT_FALSE(rig.lock->activeSelf());
    EXPECT_TRUE(rig.body->activeSelf());
    UserData::Instance().SetSelectLevel(3);
    EventManager::Instance().Broadcast(EventDefine::UI_ChangeLevel, EventArgs::Empty());
    EXPECT_FALSE(rig.trolley->IsOpenTrolley()) << "opened on one island only";
    EXPECT_TRUE(rig.lock->activeSelf());
    EXPECT_FALSE(rig.body->activeSelf());
    EXPECT_TRUE(rig.root->activeSelf());

    UserData::Instance().SetSelectLevel(1);
    EventManager::Instance().Broadcast(EventDefine::UI_ChangeLevel, EventArgs::Empty());
    EXPECT_FALSE(rig.root->activeSelf()) << "no trolley on island 1";
    UserData::Instance().SetSelectLevel(2);
    for (int variant : {0, 2}) {
        SetGemAndTrolley(variant);
        EventManager::Instance().Broadcast(EventDefine::UI_ChangeLevel, EventArgs::Empty());
        EXPECT_FALSE(rig.root->activeSelf()) << "GemAndTrolley " << variant;
        EXPECT_FALSE(rig.trolley->IsCanSell());
    }
}

TEST(Trolley, WorksAfterATravelThatInterruptedItsLoading) {
    // The car pays a load into the trolley and the player travels while the drops still go
    // aboard one by one: to an island without the trolley (it is hidden) and back, or straight
    // to another island with it. Once there and reopened, the trolley loads and sets off again.
    struct Case {
        const char* name;
        std::vector<int> islands;
    } table[] = {{"to island 1 and back", {1, 2}}, {"to island 3", {3}}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        TrolleyRig rig;
        UserData& data = UserData::Instance();
        rig.trolley->OpenTrolley();
        rig.Load(8);
        rig.collector->Sell(rig.zone);
        rig.Frame();
        ASSERT_TRUE(rig.zone->IsSelling()) << "still loading when the player travels";
        for (int island : c.islands) {
            data.SetSelectLevel(island);
            EventManager::Instance().Broadcast(EventDefine::UI_ChangeLevel, EventArgs::Empty());
            rig.Run(0.5f);
        }
        rig.trolley->CarLeaveTrigger();
        rig.Run(TrolleyManager::TripDuration(1) + 1);
        ASSERT_FALSE(rig.trolley->IsMove()) << "the interrupted load went and the trolley is back";

        rig.trolley->OpenTrolley();
        ASSERT_TRUE(rig.trolley->IsCanSell());
        rig.Load(4);
        const float gold = data.gold();
        rig.collector->Sell(rig.zone);
        rig.Run(1);
        EXPECT_FALSE(rig.zone->IsSelling());
        EXPECT_EQ(rig.zone->LoadedObjs().size(), 4u) << "the new load is aboard";
        EXPECT_NEAR(data.gold() - gold, 4 * BuildZone_Sell::DropGold(), 1e-3f);
        rig.trolley->CarLeaveTrigger();
        EXPECT_TRUE(rig.trolley->IsMove());
    }
}

TEST(Trolley, ATripWithoutABodyEndsAtOnceInsteadOfStickingOnItsWay) {
    TrolleyRig rig;
    rig.trolley->OpenTrolley();
    rig.Load(3);
    rig.collector->Sell(rig.zone);
    rig.Run(0.6f);
    rig.trolley->m_TrolleyBody.Reset();
    Destroy(rig.body);
    rig.Frame();
    rig.trolley->CarLeaveTrigger();
    rig.Run(1);
    EXPECT_FALSE(rig.trolley->IsMove());
    EXPECT_TRUE(rig.zone->SellObjs().empty()) << "the load is gone as at the end of the rail";
    EXPECT_TRUE(rig.trolley->IsCanSell()) << "ready to take the next load";
}

}  // namespace
}  // namespace hi::test
