// Purchases as a player makes them, in the real program on a real save: what each one writes
// reaches the store together, and what it bought is saved at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ConstantDefine.h"
#include "config/ScenePaths.h"
#include "platform/prefs/PrefsStore.h"
#include "support/RunHarvester.h"
#include "support/Scenario.h"

namespace hi::test {
namespace {

std::string Drive(double at, double x, double y, double until) {
    return At(at, "\"do\":\"drag\",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y)) +
           At(until, "\"do\":\"release\"");
}

// From the start, these drives stop the car on each building's pad.
const std::string kToUpgrade = Drive(3, -0.62, 0.78, 4.0);
const std::string kToShop = Drive(2.0, 1, 0, 2.5);
const std::string kToFarm = Drive(2.0, -0.62, -0.78, 2.95);
const std::string kFarm = std::string(paths::farm::Panel) + "/";

// What a save holds of the things purchases change.
struct Holdings {
    float gold;
    int gems, bladeSpin, skin;
    std::string skins, pets;
    bool operator==(const Holdings&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Holdings& h) {
    return out << h.gold << " gold, " << h.gems << " gems, blade spin " << h.bladeSpin << ", skin " << h.skin
               << " of '" << h.skins << "', pets '" << h.pets << "'";
}

Holdings Held(const TempDir& data) {
    std::string error;
    auto store = PrefsStore::OpenDir(data.path(), &error);
    EXPECT_TRUE(store) << error;
    if (!store) return {};
    return {store->GetFloat(ConstantDefine::Data_gold, 100),
            store->GetInt(ConstantDefine::Data_gem, 0),
            store->GetInt(ConstantDefine::Blade_RotateSpeedLevel, 1),
            store->GetInt(ConstantDefine::CurSelectSkinId, 1),
            store->GetString(ConstantDefine::OwnerSkinData, ""),
            store->GetString(ConstantDefine::PetData, "")};
}

// A player's save on island 4 with the shop and the farm open.
void Prepare(const TempDir& data, float gold, int gems, const std::string& pets) {
    std::string error;
    auto store = PrefsStore::OpenDir(data.path(), &error);
    ASSERT_TRUE(store) << error;
    store->SetInt(ConstantDefine::StageLevel, 4);
    store->SetInt(ConstantDefine::IsUnlockShop, 1);
    store->SetInt(ConstantDefine::IsUnlockFarm, 1);
    store->SetFloat(ConstantDefine::Data_gold, gold);
    store->SetInt(ConstantDefine::Data_gem, gems);
    if (!pets.empty()) store->SetString(ConstantDefine::PetData, pets);
}

RunResult Play(const TempDir& data, const std::string& script, const std::string& shellPrefix = "") {
    WriteFile(data.path() / "play.jsonl", script);
    return RunHarvesterAfter(shellPrefix, {"--headless", "--data-dir", data.str(), "--sdk", "ready-delay=0",
                                           "--ads", "load-delay=0", "--ads", "video-length=0.5", "--script",
                                           (data.path() / "play.jsonl").string()});
}

struct Purchase {
    const char* name;
    float gold;
    int gems;
    const char* pets;      // owned before, as stored
    std::string clicks;    // on the building's pad
    const char* firstKey;  // the first key the purchase writes
    Holdings bought;       // the save after the purchase
};

const Purchase kPurchases[] = {
    {"blade spin for 130 gold",
     170,
     0,
     "",
     kToUpgrade + Click(5, std::string(paths::upgrade::Pages) + "/SawPage/Row1/BuyBtn"),
     "Data_gold",
     {40, 0, 2, 1, "", ""}},
    {"skin 2 for 50 gems",
     100,
     50,
     "",
     kToShop + Click(3.4, std::string(paths::skinShop::Skins) + "/Skin2/GemBtn"),
     "Data_gem",
     {100, 0, 1, 2, R"({"skinIds":[1,2]})", ""}},
    {"pet 0 for 30 gems",
     100,
     30,
     "",
     kToFarm + Click(3.5, kFarm + "ListRoot/Items/PetItem0"),
     "PetData",
     {100, 0, 1, 1, "", R"({"petInfos":[{"id":0,"level":1}]})"}},
    {"pet 4's ninth level for 80 gems",
     100,
     90,
     R"({"petInfos":[{"id":4,"level":8}]})",
     kToFarm + Click(3.3, kFarm + "ListRoot/Items/PetItem4") + Click(3.9, paths::farm::GemUpgradeBtn),
     "Data_gem",
     {100, 10, 1, 1, "", R"({"petInfos":[{"id":4,"level":9}]})"}},
};

// Each purchase is saved whole at once: the run ends right after it and the next start finds
// it, with nothing but its price taken (no later save rescues it).
TEST(PurchaseRun, EachPurchaseIsSavedAtOnce) {
    for (const Purchase& p : kPurchases) {
        SCOPED_TRACE(p.name);
        TempDir data;
        Prepare(data, p.gold, p.gems, p.pets);
        RunResult r = Play(data, p.clicks);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(Held(data), p.bought);
    }
}

// A purchase writes its price and what it bought in one transaction: the game killed right
// after the first of its writes keeps neither, never the price without the goods or the goods
// without the price.
TEST(PurchaseRun, AGameKilledInTheMiddleOfAPurchaseKeepsAllOfItOrNone) {
    for (const Purchase& p : kPurchases) {
        SCOPED_TRACE(p.name);
        TempDir data;
        Prepare(data, p.gold, p.gems, p.pets);
        const Holdings before = Held(data);
        // A sanitizer build lets the preloaded library come before its runtime.
        RunResult r = Play(data, p.clicks,
                           "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 "
                           "HI_KILL_AFTER_SET=" +
                               std::string(p.firstKey) + " LD_PRELOAD='" + HI_KILL_AFTER_SET_LIB + "' ");
        ASSERT_EQ(r.exitCode, 128 + 9) << "killed at the purchase's first write: " << r.err;
        EXPECT_EQ(Held(data), before);
    }
}

// A pet the player owns is never bought again: its entry opens its page, for gems or for a
// video, and nothing is taken or added.
TEST(PurchaseRun, APetAlreadyOwnedOpensItsPageAndTakesNothing) {
    TempDir data;
    const std::string pets = R"({"petInfos":[{"id":0,"level":3},{"id":1,"level":2}]})";
    Prepare(data, 100, 200, pets);
    const std::string list = kFarm + "ListRoot/Items/";
    RunResult r =
        Play(data, kToFarm + Click(3.5, list + "PetItem0") + State(3.9) + Click(4.1, paths::farm::BackBtn) +
                       Click(4.3, list + "PetItem1") + State(5.5));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = StateLines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    // Pet 0 (30 gems when not owned) at level 3: its page, upgrade cost 30.
    EXPECT_EQ(JsonString(lines[0], "farm_page"), "pet") << lines[0];
    EXPECT_EQ(JsonString(lines[0], "farm_pet").rfind("0:30/", 0), 0u) << lines[0];
    // Pet 1 (a video pet): its page, no video.
    EXPECT_EQ(JsonString(lines[1], "farm_pet").rfind("1:20/", 0), 0u) << lines[1];
    EXPECT_EQ(Count(r.err, "rewarded video"), 0u) << r.err;
    EXPECT_EQ(JsonNumber(lines[1], "gems"), 200);
    EXPECT_EQ(Held(data).pets, pets) << "nothing added";
    EXPECT_EQ(Held(data).gems, 200);
}

// The first entry of the upgrade rows a state line shows ("Row0=RVBtn:180").
std::string FirstRow(const std::string& line) {
    const std::string rows = JsonString(line, "upgrade_rows");
    return rows.substr(0, rows.find(','));
}

// A video upgrade refreshes its row at once: the next level's price (as a row at that level
// shows it), or the maximum notice after the last level.
TEST(PurchaseRun, AfterAVideoUpgradeTheRowShowsTheNextPriceOrItsMaximum) {
    const std::string row = std::string(paths::upgrade::Pages) + "/SawPage/Row0/";
    for (int level : {1, 10}) {  // blade count; 11 is its maximum
        SCOPED_TRACE("blade count " + std::to_string(level));
        auto save = [&](const TempDir& data, int bladeCount) {
            Prepare(data, 0, 0, "");
            std::string error;
            auto store = PrefsStore::OpenDir(data.path(), &error);
            ASSERT_TRUE(store) << error;
            store->SetInt(ConstantDefine::Blade_CountLevel, bladeCount);
        };
        TempDir next;
        save(next, level + 1);
        RunResult expected = Play(next, kToUpgrade + State(4.5));
        ASSERT_EQ(expected.exitCode, 0) << expected.err;

        TempDir data;
        save(data, level);
        RunResult r = Play(data, kToUpgrade + State(4.5) + Click(5, row + "RVBtn") + State(6));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto lines = StateLines(r.out);
        ASSERT_EQ(lines.size(), 2u) << r.out;
        ASSERT_EQ(FirstRow(lines[0]).rfind("Row0=RVBtn:", 0), 0u)
            << "no gold: the video is offered, " << lines[0];
        EXPECT_NE(FirstRow(lines[0]), FirstRow(expected.LastState()));
        EXPECT_EQ(JsonString(lines[1], "upgrades").rfind(std::to_string(level + 1) + ",", 0), 0u) << lines[1];
        EXPECT_EQ(FirstRow(lines[1]), FirstRow(expected.LastState())) << lines[1];
        if (level + 1 == 11) {
            EXPECT_EQ(FirstRow(lines[1]), "Row0=MaxNotice");
        }
    }
}

}  // namespace
}  // namespace hi::test
