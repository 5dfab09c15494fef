// The gem economy's windows as a player meets them: the real program, headless, on a save
// prepared in a real data directory; the car drives into the shop, farm and railway pads and
// scenario clicks press the windows' buttons; the state line reads what they show.

#include <gtest/gtest.h>

#include <sstream>

#include "config/ConstantDefine.h"
#include "config/ScenePaths.h"
#include "platform/prefs/PrefsStore.h"
#include "support/RunHarvester.h"
#include "support/Scenario.h"

namespace hi::test {
namespace {

// Prepares a save in a temporary data directory, plays a timed script of JSON lines against the
// harvester program and compares the state lines it prints with expected values. Prepare has to
// come before PlayInShop, because the program finds the save in the directory both share. A State
// call in a script yields one line of the result, in script order, so a test asserts the line
// count before it indexes. The last test has no script: the bot plays, and the final state is
// checked.
std::string Drive(double at, double x, double y, double until) {
    // Two records, one to a line: Drive(2.0, 1, 0, 2.5) drags from 2.000000 with x 1.000000 and y
    // 0.000000 and releases at 2.500000. The closing newline lets the next step be appended
    // directly.
    return "{\"at\":" + std::to_string(at) + ",\"do\":\"drag\",\"x\":" + std::to_string(x) +
           ",\"y\":" + std::to_string(y) + "}\n{\"at\":" + std::to_string(until) + ",\"do\":\"release\"}\n";
}

// From the start, half a second's drive onto each pad stops the car on it.
const std::string kToShop = Drive(2.0, 1, 0, 2.5);
// The direction is about 0.996 long, close to the unit length of the other two drives. Direction
// and holding time, here 0.95 s, together decide where the car stops, so a moved pad means
// retuning both.
const std::string kToFarm = Drive(2.0, -0.62, -0.78, 2.95);
const std::string kToRailway = Drive(1.5, 0, -1, 2.1);

// A player's save on `island` with the shop and farm unlocked, `gems`, and the pets and island
// records as JSON (empty: none).
void Prepare(const TempDir& data, int island, int gems, const std::string& pets = "",
             const std::string& levels = "") {
    std::string error;
    auto store = PrefsStore::OpenDir(data.path(), &error);
    ASSERT_TRUE(store) << error;
    store->SetInt(ConstantDefine::StageLevel, island);
    store->SetInt(ConstantDefine::IsUnlockShop, 1);
    store->SetInt(ConstantDefine::IsUnlockFarm, 1);
    store->SetInt(ConstantDefine::Data_gem, gems);
    // An empty argument leaves its key unwritten, so the save has no such record rather than one
    // holding an empty string.
    if (!pets.empty()) store->SetString(ConstantDefine::PetData, pets);
    if (!levels.empty()) store->SetString(ConstantDefine::LevelInfo, levels);
}

// A run on a prepared save with videos ready at once; its state lines, the run checked clean.
std::vector<std::string> PlayInShop(const TempDir& data, const std::string& script,
                                    std::vector<std::string> extra = {}) {
    WriteFile(data.path() / "play.jsonl", script);
    // A video ends half a second after it starts, so scripts leave more than a second between a
    // click on a video button and the State that reads its reward, such as 3.4 and 5.0.
    std::vector<std::string> args = {"--headless",
                                     "--data-dir",
                                     data.str(),
                                     "--sdk",
                                     "ready-delay=0",
                                     "--ads",
                                     "load-delay=0",
                                     "--ads",
                                     "video-length=0.5",
                                     "--script",
                                     (data.path() / "play.jsonl").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    RunResult r = RunHarvester(args);
    // EXPECT and not ASSERT, as a function that returns a value cannot use ASSERT. The callers'
    // check of the line count stops a test whose run broke off early.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The program writes this message when a click finds nothing to press. A script may therefore
    // click only on elements active at that moment, and a wrong path cannot pass as a refused
    // purchase.
    EXPECT_EQ(r.err.find("no active UI element"), std::string::npos) << r.err;
    return StateLines(r.out);
}

const std::string kShop = std::string(paths::skinShop::Skins) + "/";

TEST(SkinShop, GemPricesWithTheGemEconomyBuyingAndPreviewThenTheChosenSkinComesBack) {
    TempDir data;
    Prepare(data, 4, 50);
    auto lines = PlayInShop(data, kToShop + State(3.2) + Click(3.4, kShop + "Skin4") + State(3.8) +
                                      Click(4.0, kShop + "Skin4/GemBtn") + State(4.4) +
                                      Click(4.6, kShop + "Skin2/GemBtn") + State(5.0) +
                                      Click(5.2, kShop + "Skin3") + State(5.6) + Click(5.8, kShop + "Skin3") +
                                      State(6.2) + Click(6.4, paths::skinShop::CloseBtn) + State(6.8));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(JsonString(lines[0], "windows"), "SkinShopWindow") << lines[0];
    EXPECT_EQ(JsonString(lines[0], "skin_offers"),
              "Skin1=SelectedBtn,Skin2=GemBtn:50,Skin3=GemBtn:100,Skin4=GemBtn:200");
    EXPECT_EQ(JsonNumber(lines[1], "car_skin"), 4) << "a locked skin is previewed on the car";
    EXPECT_EQ(JsonNumber(lines[1], "skin"), 1) << "the choice stays";
    EXPECT_EQ(JsonNumber(lines[2], "gems"), 50) << "200 is out of reach: nothing happens";
    // Exactly 50 gems buy skin 2: owned, chosen and on the car.
    EXPECT_EQ(JsonNumber(lines[3], "gems"), 0);
    EXPECT_EQ(JsonNumber(lines[3], "skin"), 2);
    EXPECT_EQ(JsonNumber(lines[3], "car_skin"), 2);
    EXPECT_EQ(JsonString(lines[3], "skin_offers"),
              "Skin1=UseBtn,Skin2=SelectedBtn,Skin3=GemBtn:100,Skin4=GemBtn:200");
    EXPECT_EQ(JsonNumber(lines[4], "car_skin"), 3);
    EXPECT_EQ(JsonNumber(lines[5], "car_skin"), 3) << "tapping the previewed entry again changes nothing";
    EXPECT_EQ(JsonString(lines[6], "windows"), "");
    EXPECT_EQ(JsonNumber(lines[6], "car_skin"), 2) << "closing puts the chosen skin back";
}

TEST(SkinShop, WithoutTheGemEconomySkinsAreLockedUntilTheirIslandThenUnlockedByVideo) {
    // With GemAndTrolley at 0 the prices give way to island conditions: level 3, 6 and 9 for skins
    // 2, 3 and 4. A reached skin offers AdRVBtn, the others LockedBtn.
    TempDir data;
    // Island 2 has a star, so island 3 (skin 2's) counts as reached; island 6 does not.
    Prepare(data, 4, 500, "", R"({"levelInfos":[{"level":1,"star":3},{"level":2,"star":1}]})");
    auto lines = PlayInShop(data,
                            kToShop + State(3.2) + Click(3.4, kShop + "Skin2/AdRVBtn") + State(5.0) +
                                Click(5.2, kShop + "Skin1/UseBtn") + State(5.6),
                            {"--remote", "GemAndTrolley=0"});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(JsonString(lines[0], "skin_offers"),
              "Skin1=SelectedBtn,Skin2=AdRVBtn:Reach level 3,Skin3=LockedBtn:Reach level 6,"
              "Skin4=LockedBtn:Reach level 9")
        << "gems do not buy skins in this variant, even with 500";
    EXPECT_EQ(JsonNumber(lines[1], "skin"), 2) << "the watched video unlocks and chooses it";
    EXPECT_EQ(JsonNumber(lines[1], "car_skin"), 2);
    EXPECT_EQ(JsonNumber(lines[1], "gems"), 500);
    EXPECT_EQ(JsonNumber(lines[2], "skin"), 1);
    EXPECT_EQ(JsonString(lines[2], "skin_offers"),
              "Skin1=SelectedBtn,Skin2=UseBtn,Skin3=LockedBtn:Reach level 6,Skin4=LockedBtn:Reach level 9");
}

const std::string kFarm = std::string(paths::farm::Panel) + "/";

TEST(Farm, BuyingAPetForItsExactPriceOpensItsPageAndShowsItInTheWorld) {
    TempDir data;
    Prepare(data, 4, 30);
    const std::string list = kFarm + "ListRoot/";
    auto lines = PlayInShop(
        data, kToFarm + State(3.3) + Click(3.5, list + "Items/PetItem2") + State(3.9) +
                  Click(4.1, list + "Items/PetItem0") + State(4.5) + Click(4.7, paths::farm::GemUpgradeBtn) +
                  State(5.1) + Click(5.3, paths::farm::BackBtn) + State(5.5) +
                  Click(5.7, list + "Items/PetItem1") + State(7.0) + Click(7.2, paths::farm::BackBtn) +
                  Click(7.5, list + "FreeGemsBtn") + State(9.0));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(JsonString(lines[0], "windows"), "FarmWindow") << lines[0];
    EXPECT_EQ(JsonString(lines[0], "farm_page"), "list");
    EXPECT_EQ(JsonString(lines[0], "farm_items"),
              "PetItem0=GemUnlock:30/1.1x,PetItem1=RVUnlock/1.2x,PetItem2=GemUnlock:80/1.3x,"
              "PetItem3=RVUnlock/1.4x,PetItem4=GemUnlock:1200/1.6x,PetItem5=GemUnlock:2500/1.8x");
    EXPECT_EQ(JsonString(lines[1], "farm_page"), "list") << "80 gems are out of reach";
    EXPECT_EQ(JsonNumber(lines[1], "gems"), 30);
    // 30 of 30 gems: owned at level 1, its page with cost 10, and the pet beside the car.
    EXPECT_EQ(JsonNumber(lines[2], "gems"), 0);
    EXPECT_EQ(JsonString(lines[2], "farm_page"), "pet");
    EXPECT_EQ(JsonString(lines[2], "farm_pet"), "0:10/1.1x/1.2x");
    EXPECT_EQ(JsonString(lines[2], "pets"), "0");
    EXPECT_EQ(JsonString(lines[3], "farm_pet"), "0:10/1.1x/1.2x") << "no gems left for the upgrade";
    // Back on the list, the bought pet shows its owned look.
    EXPECT_EQ(JsonString(lines[4], "farm_items"),
              "PetItem0=UnlockBg/1.1x,PetItem1=RVUnlock/1.2x,PetItem2=GemUnlock:80/1.3x,"
              "PetItem3=RVUnlock/1.4x,PetItem4=GemUnlock:1200/1.6x,PetItem5=GemUnlock:2500/1.8x");
    // A video pet after the video; then 30 gems for the free-gem video.
    EXPECT_EQ(JsonString(lines[5], "pets"), "0,1");
    EXPECT_EQ(JsonString(lines[5], "farm_pet"), "1:10/1.2x/1.3x");
    EXPECT_EQ(JsonNumber(lines[6], "gems"), 30);
}

TEST(Farm, UpgradesForGemsAndVideoStopShowingAtLevelTen) {
    TempDir data;
    Prepare(data, 4, 90, R"({"petInfos":[{"id":4,"level":8}]})");
    const std::string page = kFarm + "PetRoot/UpgradeObj/";
    auto lines = PlayInShop(data, kToFarm + Click(3.3, kFarm + "ListRoot/Items/PetItem4") + State(3.7) +
                                      Click(3.9, page + "RVUpgradeBtn") + State(5.4) +
                                      Click(5.6, page + "GemUpgradeBtn") + State(6.0) +
                                      Click(6.2, paths::farm::CloseBtn) + State(6.4));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(JsonString(lines[0], "farm_pet"), "4:80/2.3x/2.4x") << "1.6 + 7 x 0.1 at level 8";
    EXPECT_EQ(JsonString(lines[1], "farm_pet"), "4:90/2.4x/2.5x") << "a watched video gives level 9";
    EXPECT_EQ(JsonNumber(lines[1], "gems"), 90);
    EXPECT_EQ(JsonString(lines[2], "farm_pet"), "max/2.5x") << "90 gems for level 10, then the maximum view";
    EXPECT_EQ(JsonNumber(lines[2], "gems"), 0);
    EXPECT_EQ(JsonString(lines[3], "windows"), "");
}

TEST(Trolley, TheWindowOpensItWithTenGemsWithoutTakingThemOrForAVideo) {
    for (int gems : {9, 10}) {
        SCOPED_TRACE(gems);
        TempDir data;
        Prepare(data, 2, gems);
        std::string script = kToRailway + State(2.8) + Click(3.0, paths::railway::GemBtn) + State(3.4);
        if (gems < 10) script += Click(3.6, paths::railway::RVBtn) + State(5.0);
        auto lines = PlayInShop(data, script);
        ASSERT_EQ(lines.size(), gems < 10 ? 3u : 2u);
        EXPECT_EQ(JsonString(lines[0], "windows"), "OpenRailwayWindow") << lines[0];
        EXPECT_EQ(JsonString(lines[0], "trolley"), "closed");
        EXPECT_EQ(JsonString(lines[1], "trolley"), gems >= 10 ? "loading" : "closed");
        EXPECT_EQ(JsonString(lines[1], "windows"), gems >= 10 ? "" : "OpenRailwayWindow");
        EXPECT_EQ(JsonNumber(lines[1], "gems"), gems);
        if (gems < 10) {
            EXPECT_EQ(JsonString(lines[2], "trolley"), "loading") << "opened by the watched video";
            EXPECT_EQ(JsonString(lines[2], "windows"), "");
        }
    }
}

// Every gem buy button the player cannot pay looks disabled, and a press on it says why (a
// "Not enough gems" toast) and buys nothing; one they can pay is not greyed and buys.
TEST(Prices, ABuyButtonShortOfGemsLooksDisabledAndAPressOnItSaysSo) {
    struct Case {
        const char* name;
        int island;
        std::string drive;
        std::string open;  // clicks from the window's first page to the button's
        std::string button;
        int price;
        const char* bought;  // the state's text that changes when it buys
        bool takes;          // the gems are paid (the trolley only needs them held)
        std::string pets;
    } cases[] = {
        {"trolley", 2, kToRailway, "", paths::railway::GemBtn, 10, "trolley", false, ""},
        {"skin", 4, kToShop, "", kShop + "Skin2/GemBtn", 50, "skin_offers", true, ""},
        {"pet", 4, kToFarm, "", kFarm + "ListRoot/Items/PetItem0", 30, "pets", true, ""},
        {"pet level", 4, kToFarm, Click(3.2, kFarm + "ListRoot/Items/PetItem4"), paths::farm::GemUpgradeBtn,
         80, "farm_pet", true, R"({"petInfos":[{"id":4,"level":8}]})"},
    };
    for (const Case& c : cases) {
        for (const bool canPay : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (canPay ? " with the gems" : " short of gems"));
            TempDir data;
            Prepare(data, c.island, canPay ? c.price : c.price - 1, c.pets);
            auto lines = PlayInShop(data, c.drive + c.open + State(3.6) + Click(3.8, c.button) + State(4.0));
            ASSERT_EQ(lines.size(), 2u);
            // The price of the pet on the list is its gem pill; the others are the buttons.
            const std::string greyed = c.button + (std::string(c.name) == "pet" ? "/GemUnlock" : "");
            EXPECT_EQ(("," + JsonString(lines[0], "prices_short") + ",").find("," + greyed + ",") !=
                          std::string::npos,
                      !canPay)
                << lines[0];
            EXPECT_EQ(JsonString(lines[1], "toast"), canPay ? "" : "Not enough gems") << lines[1];
            EXPECT_EQ(JsonNumber(lines[1], "gems"), canPay && c.takes ? 0
                                                    : canPay          ? c.price
                                                                      : c.price - 1)
                << lines[1];
            EXPECT_EQ(JsonString(lines[1], c.bought) != JsonString(lines[0], c.bought), canPay)
                << lines[0] << " then " << lines[1];
        }
    }
}

// The three variants of "GemAndTrolley", with the farm switch, on island 2 with an owned pet
// and the shop and farm unlocked: the trolley stands only with gems on; the skin shop sells for
// gems only with gems on; owned pets fly and the farm opens its window only with the farm on.
TEST(RemoteVariants, GemsTrolleyAndFarmShowOnlyWhereTheirSwitchesAreOn) {
    // remote goes to the program as extra arguments; the other fields are what the state line must
    // then show. The first case passes none and so pins the defaults.
    struct Case {
        std::vector<std::string> remote;
        const char* trolley;
        const char* skin2;
        bool farm;
    } cases[] = {
        {{}, "closed", "GemBtn:50", true},
        {{"--remote", "GemAndTrolley=0"}, "unavailable", "LockedBtn:Reach level 3", true},
        {{"--remote", "GemAndTrolley=2", "--remote", "FarmSwitch=0"},
         "unavailable",
         "LockedBtn:Reach level 3",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trolley + std::string(" ") + c.skin2);
        // A drive ends on one pad, so shop and farm need separate runs: three cases give six, with
        // a new save for each.
        for (const std::string& drive : {kToShop, kToFarm}) {
            TempDir data;
            // The save owns pet 3 and has the farm unlocked, so where no pet flies and no window
            // opens, FarmSwitch is the cause. With no star on record, island 3 is not reached and
            // skin 2 stays locked when gems are off.
            Prepare(data, 2, 60, R"({"petInfos":[{"id":3,"level":1}]})");
            auto lines = PlayInShop(data, drive + State(3.3), c.remote);
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(JsonString(lines[0], "trolley"), c.trolley);
            EXPECT_EQ(JsonString(lines[0], "pets"), c.farm ? "3" : "");
            if (drive == kToShop)
                EXPECT_NE(JsonString(lines[0], "skin_offers").find(std::string("Skin2=") + c.skin2),
                          std::string::npos)
                    << lines[0];
            else
                EXPECT_EQ(JsonString(lines[0], "windows"), c.farm ? "FarmWindow" : "") << lines[0];
        }
    }
}

// The bot's steps are not fixed, so the checks read the end of 120 s of play and leave room for
// more trips, purchases and pets.
TEST(Autopilot, OpensTheTrolleyUsesItAndBuysTheSkinsAndPetsItsGemsPayFor) {
    TempDir data;
    // 200 - 50 - 100 - 30 leaves 20 gems, too few for the 80-gem pet or the 200-gem skin.
    Prepare(data, 4, 200);
    RunResult r = RunHarvester({"--headless", "--bot", "--data-dir", data.str(), "--sdk", "ready-delay=0",
                                "--seconds", "120", "--state-json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string s = r.LastState();
    EXPECT_EQ(JsonNumber(s, "bot_trolley_opens"), 1) << s;
    EXPECT_NE(JsonString(s, "trolley"), "closed") << s;
    EXPECT_GE(JsonNumber(s, "trolley_trips"), 1) << "loads went off on the trolley: " << s;
    // 200 gems: skin 2 (50) and skin 3 (100), then the 30-gem pet.
    EXPECT_EQ(JsonNumber(s, "skin"), 3) << s;
    EXPECT_EQ(JsonNumber(s, "car_skin"), 3);
    EXPECT_EQ(JsonString(s, "pets").substr(0, 1), "0") << s;
    EXPECT_GE(JsonNumber(s, "bot_purchases"), 3);
}

}  // namespace
}  // namespace hi::test
