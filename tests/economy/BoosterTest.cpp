// Boosters: their running periods and what a running booster changes.

#include <gtest/gtest.h>

#include <sstream>

#include "economy/BoosterKinds.h"
#include "economy/BoosterManager.h"
#include "save/UserData.h"
#include "support/HarvestRig.h"
#include "support/RunHarvester.h"
#include "support/ScopedUserData.h"

namespace hi::test {
namespace {

TEST(Boosters, ListHoldsTheFiveKindsInOrderWithTheirPeriods) {
    HarvestRig rig;
    BoosterManager* manager = BoosterManager::Instance();
    manager->Init();
    struct Case {
        BoosterType kind;
        float time, interval;
    } cases[] = {{BoosterType::SellBooster, 300, 5},
                 {BoosterType::InfiniteCapacity, 40, 60},
                 {BoosterType::InfiniteDamage, 20, 60},
                 {BoosterType::ExtraGold, 10, 40},
                 {BoosterType::ExtraGem, 10, 50}};
    ASSERT_EQ(manager->BoosterList().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const BoosterAbstract& b = *manager->BoosterList()[i];
        EXPECT_EQ(b.boosterType(), cases[i].kind);
        EXPECT_EQ(b.time, cases[i].time);
        EXPECT_EQ(b.btnTimeInterval, cases[i].interval);
        EXPECT_FALSE(b.IsStartBooster());
        EXPECT_EQ(b.RemainingTime(), b.time) << "a booster not running has its whole period left";
    }
}

TEST(Boosters, RunningPeriodCountsInPhysicsStepsAndEndsWithItsEvent) {
    HarvestRig rig;
    ScopedUserData progress;
    BoosterManager* manager = BoosterManager::Instance();
    EventLog done(EventDefine::booster_Compelet);
    // The sell booster's period runs only once its offer condition holds: two unloads.
    progress.data().SellFruit();
    progress.data().SellFruit();
    BoosterAbstract* sell = manager->GetBoosterByType(BoosterType::SellBooster);
    manager->StartBooster(BoosterType::SellBooster);
    rig.Run(12.5f);
    EXPECT_NEAR(sell->RemainingTime(), 300 - 12.5f, 0.05f);
    rig.engine.SetTimeScale(0);
    rig.Run(5);
    EXPECT_NEAR(sell->RemainingTime(), 300 - 12.5f, 0.05f) << "stands still while the game is paused";
    rig.engine.SetTimeScale(1);
    manager->StartBooster(BoosterType::SellBooster);
    EXPECT_EQ(sell->RemainingTime(), 300) << "starting again restarts the full period";
    rig.Run(300.1f);
    EXPECT_FALSE(sell->IsStartBooster());
    ASSERT_EQ(done.calls.size(), 1u);
    EXPECT_EQ(std::get<BoosterType>(done.calls[0][0]), BoosterType::SellBooster);
}

// The sell offer waits for the player's second unload; then it toggles every 5 s like the others.
TEST(Boosters, TheSellOfferFirstComesAfterTheSecondSale) {
    HarvestRig rig;
    ScopedUserData progress;  // a player who has sold nothing yet
    UserData& data = progress.data();
    BoosterManager* manager = BoosterManager::Instance();
    manager->Init();
    const BoosterAbstract* sell = manager->GetBoosterByType(BoosterType::SellBooster);
    auto shownWithin = [&](float seconds) {
        for (float t = 0; t < seconds; t += 0.02f) {
            rig.Frame();
            if (sell->IsShowBtn()) return true;
        }
        return false;
    };
    EXPECT_FALSE(shownWithin(12)) << "no sale yet";
    data.SellFruit();
    EXPECT_FALSE(shownWithin(12)) << "one sale is not enough";
    data.SellFruit();
    EXPECT_TRUE(shownWithin(12)) << "offered within an interval of the second sale";
}

// A fresh player idles in the yard: offers appear as play time passes, each toggling on its
// own interval (infinite damage 10 s after 90 s, extra gold 40 s after 120 s, capacity 60 s
// after 180 s; the sell offer waits for unloads, the gem offer for island 2).
TEST(Boosters, OffersOfAFreshPlayerFollowPlayTime) {
    TempDir data;
    std::string script;
    for (int t : {95, 105, 165, 205, 230, 245})
        script += "{\"at\":" + std::to_string(t) + ",\"do\":\"state\"}\n";
    WriteFile(data.path() / "idle.jsonl", script);
    // No advertisement fills, so no interstitial pauses the game's clock.
    RunResult r = RunHarvester({"--headless", "--ads", "fill=0", "--data-dir", data.str(), "--script",
                                (data.path() / "idle.jsonl").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> offers;
    std::istringstream lines(r.out);
    for (std::string l; std::getline(lines, l);)
        if (!l.empty() && l[0] == '{') offers.push_back(JsonString(l, "booster_offers"));
    // Kinds: 1 infinite capacity, 2 extra gold, 3 infinite damage. Read a few seconds away
    // from each toggle (100, 160, 200, 220, 240 s).
    const std::vector<std::string> expected = {"", "3", "2", "", "3", "1,2,3"};
    EXPECT_EQ(offers, expected) << r.out;
}

}  // namespace
}  // namespace hi::test
