// Drops and the car's load: drops jump, become collectable after 2 s, freeze after lying
// still on the ground, fly into the stack on the car, and a full load says so once.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "economy/Balance.h"
#include "economy/BoosterManager.h"
#include "economy/DropObjBase.h"
#include "economy/buildings/BuildZone_Sell.h"
#include "economy/cargo/CollectLogic.h"
#include "platform/physics/Rigidbody.h"
#include "save/UserData.h"
#include "support/HarvestRig.h"
#include "support/ScopedUserData.h"

namespace hi::test {
namespace {

// The car on the ground with six drops lying around it, left until they are all on its load.
void CollectSixDrops(HarvestRig& rig) {
    rig.Ground();
    rig.Car(Vec3(0, 0, 0));
    for (int i = 0; i < 6; ++i)
        rig.Drop(Vec3(i % 2 ? 1.2f : -1.2f, 0.3f, -1.2f + 0.8f * static_cast<float>(i / 2)));
    rig.Run(2.5f);
}

TEST(Load, StackPlacesFillLayersOfFourUpward) {
    struct Case {
        int n;
        Vec3 place;
    } cases[] = {{0, {-0.3f, 0, -0.3f}},   {1, {0.3f, 0, -0.3f}},     {2, {0.3f, 0, 0.3f}},
                 {3, {-0.3f, 0, 0.3f}},    {4, {-0.3f, 0.4f, -0.3f}}, {12, {-0.3f, 1.2f, -0.3f}},
                 {89, {0.3f, 8.8f, -0.3f}}};
    for (const auto& c : cases) {
        Vec3 p = CollectLogic::StackPlace(c.n);
        EXPECT_NEAR(p.x, c.place.x, 1e-6f) << c.n;
        EXPECT_NEAR(p.y, c.place.y, 1e-5f) << c.n;
        EXPECT_NEAR(p.z, c.place.z, 1e-6f) << c.n;
    }
}

TEST(Load, AStackOfAnyCapacityStaysWithinItsHeightAndKeepsItsOrder) {
    // From the first capacity to a late car's and the no-limit booster's overflow: a stack
    // small enough keeps its layers 0.4 apart; a bigger one squeezes them so the full load
    // stands no taller than kMaxStackHeight; each drop sits no lower than the one before.
    for (int capacity : {12, 36, 90, 180, 390, 2000}) {
        SCOPED_TRACE(capacity);
        float last = 0;
        for (int n = 0; n < capacity * 2; ++n) {
            const Vec3 p = CollectLogic::StackPlace(n, capacity);
            const Vec3 flat = CollectLogic::StackPlace(n);
            EXPECT_EQ(p.x, flat.x);
            EXPECT_EQ(p.z, flat.z);
            EXPECT_GE(p.y, last) << n;
            EXPECT_LE(p.y, CollectLogic::kMaxStackHeight + 1e-5f) << n;
            if (capacity <= 36 && n < capacity) {
                EXPECT_NEAR(p.y, flat.y, 1e-5f) << n;
            }
            last = p.y;
        }
        EXPECT_NEAR(CollectLogic::StackPlace(capacity - 1, capacity).y,
                    capacity <= 36 ? CollectLogic::StackPlace(capacity - 1).y : CollectLogic::kMaxStackHeight,
                    1e-4f)
            << "the full load reaches the top";
    }
}

TEST(Load, DropsWaitTwoSecondsThenFlyIntoTheStack) {
    HarvestRig rig;
    rig.Ground();
    rig.Car(Vec3(0, 0, 0));
    // Inside the collector, beside the car's body.
    GameObject* a = rig.Drop(Vec3(1.2f, 0.3f, 0.5f));
    GameObject* b = rig.Drop(Vec3(-1.2f, 0.3f, -0.5f));
    rig.Run(1.9f);
    EXPECT_TRUE(rig.collector->GetAllCollectObjs().empty()) << "still jumping";
    rig.Run(0.3f);
    ASSERT_EQ(rig.collector->GetAllCollectObjs().size(), 2u);
    for (GameObject* d : {a, b}) {
        EXPECT_EQ(d->transform()->parent(), rig.dropParent->transform());
        EXPECT_TRUE(d->GetComponent<DropObjBase>()->isCollected);
        EXPECT_TRUE(d->activeSelf());
    }
    rig.Run(2);
    // Landed in places 0 and 1, in the order they were taken; no physics left on them.
    std::vector<Vec3> places;
    for (auto& d : rig.collector->GetAllCollectObjs()) {
        places.push_back(d->transform()->localPosition());
        EXPECT_EQ(d->GetComponent<Rigidbody>(), nullptr);
    }
    EXPECT_EQ(places[0], CollectLogic::StackPlace(0));
    EXPECT_EQ(places[1], CollectLogic::StackPlace(1));
}

TEST(Load, AFullLoadRefusesDropsAndAnnouncesItOnce) {
    HarvestRig rig;
    rig.Ground();
    rig.Car(Vec3(0, 0, 0));
    const int capacity = Balance::CarCapacity(UserData::Instance().Car_CapacityLevel());
    // More drops than the car holds, appearing one after another beside the car's body,
    // as cut plants give them.
    EventLog full(EventDefine::Level_CollectFull);
    for (int i = 0; i < capacity + 30; ++i) {
        rig.Drop(Vec3(i % 2 ? 1.2f : -1.2f, 0.3f, -1.2f + 0.6f * static_cast<float>(i % 5)));
        rig.Run(0.1f);
    }
    rig.Run(4);
    EXPECT_EQ(static_cast<int>(rig.collector->GetAllCollectObjs().size()), capacity);
    EXPECT_TRUE(rig.fullNotice->activeSelf());
    EXPECT_EQ(full.calls.size(), 1u) << "one announcement per filling, not per contact";
    EXPECT_NEAR(rig.fullNotice->transform()->localScale().y,
                CollectLogic::StackPlace(capacity - 1, capacity).y, 1e-5f);
    EXPECT_LE(rig.fullNotice->transform()->localScale().y, CollectLogic::kMaxStackHeight)
        << "the lid sits on the load, not in the sky";

    // The infinite-capacity booster takes the rest and hides the notice.
    BoosterManager::Instance()->StartBooster(BoosterType::InfiniteCapacity);
    rig.Run(1);
    EXPECT_GT(static_cast<int>(rig.collector->GetAllCollectObjs().size()), capacity);
    EXPECT_FALSE(rig.fullNotice->activeSelf());
    EXPECT_EQ(full.calls.size(), 1u);
}

TEST(Load, DropsFreezeFiveSecondsAfterTheirSecondGroundContact) {
    for (const char* ground : {"Island Cell", "Somewhere Else"}) {
        HarvestRig rig;
        rig.Ground(ground);
        GameObject* drop = rig.Drop(Vec3(0, 0.3f, 0));
        auto* logic = drop->GetComponent<DropObjBase>();
        auto* body = drop->GetComponent<Rigidbody>();
        float t = 0;
        while (logic->GroundContacts() < 2 && t < 6) {
            rig.Frame();
            t += 0.02f;
        }
        if (std::string(ground) == "Island Cell") {
            ASSERT_EQ(logic->GroundContacts(), 2) << "bounced twice within " << t << " s";
            rig.Run(4.9f);
            EXPECT_FALSE(body->isKinematic());
            rig.Run(0.2f);
            EXPECT_TRUE(body->isKinematic());
            EXPECT_EQ(body->velocity(), Vec3());
        } else {
            EXPECT_EQ(logic->GroundContacts(), 0) << "only the island's ground counts";
            rig.Run(8);
            EXPECT_FALSE(body->isKinematic());
        }
    }
}

TEST(Load, SellZoneTakesTheWholeLoadTopFirstAndPaysPerDrop) {
    HarvestRig rig;
    CollectSixDrops(rig);
    ASSERT_EQ(rig.collector->GetAllCollectObjs().size(), 6u);
    GameObject* zoneObj = rig.engine.CreateGameObject("SellZone");
    auto* zone = zoneObj->AddComponent<BuildZone_Sell>();
    GameObject* sellPos = rig.engine.CreateGameObject("SellPos");
    zone->m_SellPos = Ref<GameObject>(sellPos);
    Ref<GameObject> top = rig.collector->GetAllCollectObjs().back();
    UserData& data = UserData::Instance();
    float gold = data.gold();
    int sales = data.SellTimes();
    rig.collector->Sell(zone);
    EXPECT_TRUE(rig.collector->GetAllCollectObjs().empty());
    EXPECT_EQ(data.SellTimes(), sales + 1) << "one sale, however many drops";
    EXPECT_EQ(top->transform()->parent(), sellPos->transform()) << "the top of the stack leaves first";
    rig.Run(0.5f);
    EXPECT_NEAR(data.gold() - gold, 6 * BuildZone_Sell::DropGold(), 1e-3f);
    EXPECT_FALSE(zone->IsSelling());
    rig.Run(1);
    EXPECT_FALSE(top) << "a sold drop is removed when it reaches the sell point";
    rig.collector->Sell(zone);
    EXPECT_EQ(data.SellTimes(), sales + 1) << "an empty load sells nothing";
}

// The sale pays one drop every 0.01 s: seen in frames of 0.0025 s, the paid count climbs by one
// each fourth frame.
TEST(Load, TheSaleTakesADropEveryHundredthOfASecond) {
    HarvestRig rig;
    CollectSixDrops(rig);
    ASSERT_EQ(rig.collector->GetAllCollectObjs().size(), 6u);
    auto* zone = rig.engine.CreateGameObject("SellZone")->AddComponent<BuildZone_Sell>();
    zone->m_SellPos = Ref<GameObject>(rig.engine.CreateGameObject("SellPos"));
    UserData& data = UserData::Instance();
    const float perDrop = BuildZone_Sell::DropGold();
    const float before = data.gold();
    auto paid = [&] { return static_cast<int>(std::lround((data.gold() - before) / perDrop)); };
    rig.collector->Sell(zone);
    EXPECT_EQ(paid(), 1) << "the first drop is paid at once";
    std::vector<int> counts;
    for (int frame = 0; frame < 24; ++frame) {
        rig.engine.Frame(0.0025);
        counts.push_back(paid());
    }
    // After 0.01, 0.02, ... 0.05 s the 2nd to 6th drops; never two in one hundredth.
    EXPECT_EQ(counts[2], 1) << "0.0075 s in";
    EXPECT_EQ(counts[4], 2) << "0.0125 s in";
    EXPECT_EQ(counts[10], 3) << "0.0275 s in";
    EXPECT_EQ(counts[18], 5) << "0.0475 s in";
    EXPECT_EQ(counts[23], 6) << "0.06 s in: the whole load";
}

TEST(Load, GoldPerSoldDropGrowsWithTheIslandAndTheSellBooster) {
    HarvestRig rig;
    ScopedUserData progress;
    UserData& data = progress.data();
    struct Case {
        int island;
        float gold;
    } cases[] = {{1, 2.0f}, {2, 2.3f}, {3, 2.6f}, {5, 3.2f}, {10, 4.7f}, {20, 7.7f}};
    for (const auto& c : cases) {
        data.SetSelectLevel(c.island);
        EXPECT_NEAR(BuildZone_Sell::DropGold(), c.gold, 1e-5f) << "island " << c.island;
    }
    // The sell booster's period runs once two unloads happened in this run.
    data.SellFruit();
    data.SellFruit();
    BoosterManager::Instance()->StartBooster(BoosterType::SellBooster);
    for (const auto& c : cases) {
        data.SetSelectLevel(c.island);
        EXPECT_NEAR(BuildZone_Sell::DropGold(), c.gold * 1.2f, 1e-5f)
            << "island " << c.island << " with the booster";
    }
}

}  // namespace
}  // namespace hi::test
