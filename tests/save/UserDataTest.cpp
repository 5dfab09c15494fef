// The player's progress as the game sees it across starts: first-run values, the
// welcome-back rule, currencies, upgrades, travel unlocks and the saved records. Each test
// plays on a data folder of its own, restarting the progress as a new run of the game would.

#include "save/UserData.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "config/ABTestManager.h"
#include "config/ConstantDefine.h"
#include "economy/Balance.h"
#include "events/EventManager.h"
#include "platform/json/JsonSerializer.h"
#include "platform/log/Calendar.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/PublisherSdk.h"
#include "support/RunHarvester.h"
#include "support/ScopedUserData.h"

namespace hi::test {
namespace {

// Counts the data_ broadcasts of UserData while it lives.
struct EventCounter {
    // Each counter goes up once per broadcast, whatever the event carries, so a test can check
    // that an operation announced itself exactly as often as it was called.
    int gold = 0, gem = 0, farm = 0, shop = 0;
    void OnGold(const EventArgs&) { ++gold; }
    void OnGem(const EventArgs&) { ++gem; }
    void OnFarm(const EventArgs&) { ++farm; }
    void OnShop(const EventArgs&) { ++shop; }
    // The callbacks are bound to this object's address, so a counter has to stay where it was
    // built for as long as it is subscribed. Events sent before its construction are not counted.
    EventCounter() {
        auto& events = EventManager::Instance();
        auto apply = [&](EventDefine id, const CallBack& cb) {
            subscriptions.push_back(events.Subscribe(id, cb));
        };
        apply(EventDefine::data_goldUpdate, CallBack::Bind<&EventCounter::OnGold>(this));
        apply(EventDefine::data_gemUpdate, CallBack::Bind<&EventCounter::OnGem>(this));
        apply(EventDefine::data_unlockFarm, CallBack::Bind<&EventCounter::OnFarm>(this));
        apply(EventDefine::data_unlockShop, CallBack::Bind<&EventCounter::OnShop>(this));
    }
    // Declared after the counters, so it is destroyed before them and the subscriptions end while
    // the numbers they write to still exist.
    std::vector<Subscription> subscriptions;
};

class UserDataTest : public ::testing::Test {
protected:
    // The date and the farm switch are fixed before Start(), because the first run already stores
    // today's date in the preferences. A test that depends on the real date would change its
    // result from day to day.
    void SetUp() override {
        Log::SetConsole(false);
        Calendar::SetToday("2026-03-01");
        SetFarmSwitch(false);
        Start();
    }
    // The progress goes before the store it was built on. The date, the switch and the console
    // setting belong to the whole process, so they are put back here or they would leak into the
    // next test.
    void TearDown() override {
        data.reset();
        prefs.reset();
        Calendar::ClearToday();
        SetFarmSwitch(false);
        Log::SetConsole(true);
    }

    // A new run of the game on the same data folder.
    void Start() {
        // UserData works on a reference to the store, so it is dropped first. The store is then
        // closed before the same folder is opened again, which means the new run sees only what
        // reached the disk.
        data.reset();
        prefs.reset();
        std::string error;
        prefs = PrefsStore::OpenDir(dir.path(), &error);
        ASSERT_TRUE(prefs) << error;
        data = std::make_unique<UserData>(*prefs);
    }
    // Off is an empty map rather than a stored 0, so it also covers a switch that was not
    // delivered at all. The ready event is raised by hand so that ABTestManager takes up the new
    // values.
    static void SetFarmSwitch(bool on) {
        PublisherSdk::Get().SetRemoteValues(on ? std::map<std::string, int>{{"FarmSwitch", 1}}
                                               : std::map<std::string, int>{});
        ABTestManager::Instance()->OnVelmoraReadyEvent();
    }

    // The order of these members matters when they are destroyed, which runs from the bottom up:
    // the progress goes before the store, the store before its folder, and the engine last.
    Engine engine;
    TempDir dir;
    std::unique_ptr<PrefsStore> prefs;
    std::unique_ptr<UserData> data;
};

TEST_F(UserDataTest, AFirstRunStartsWithTheNewPlayerValues) {
    const UserData& d = *data;
    EXPECT_EQ(d.gold(), 100.0f);
    EXPECT_EQ(d.gem(), 0);
    EXPECT_EQ(d.StageLevel(), 1);
    for (int level :
         {d.Blade_CountLevel(), d.Blade_RotateSpeedLevel(), d.Blade_SizeLevel(), d.Car_CapacityLevel(),
          d.Car_MoveSpeedLevel(), d.Trolley_CapacityLevel(), d.Trolley_MoveSpeedLevel()})
        EXPECT_EQ(level, 1);
    // Car capacity follows level * 30 + 60, so level 1 gives 90. The trolley starts at 50.
    EXPECT_EQ(Balance::CarCapacity(d.Car_CapacityLevel()), 90);
    EXPECT_EQ(Balance::TrolleyCapacity(d.Trolley_CapacityLevel()), 50);
    EXPECT_FALSE(d.IsUnlockFarm() || d.IsUnlockFactory() || d.IsUnlockShop() || d.IsUnlockTrolley());
    ASSERT_TRUE(d.GetSkinDataById(1));
    EXPECT_TRUE(d.GetSkinDataById(1)->isOwner);
    EXPECT_EQ(d.CurSelectSkinId(), 1);
    EXPECT_TRUE(d.mPetData().petInfos.empty());
    EXPECT_TRUE(d.mLevelData().levelInfos.empty());
    EXPECT_EQ(d.GetUnlockMaxLevel(), 1);
    EXPECT_TRUE(d.IsVibrator());
    EXPECT_FALSE(d.IsShowWelcomeBack());
    EXPECT_EQ(d.SellTimes(), 0);
    EXPECT_EQ(d.TotalGameTime(), 0);
    // The first start itself writes the mark and today's date. The next start tells from the mark
    // that the player is not new, and compares the date to decide on the welcome-back window.
    EXPECT_EQ(prefs->GetString(ConstantDefine::IsNewUser, ""), "no");
    EXPECT_EQ(prefs->GetString(ConstantDefine::WelcomeBackData, ""), Calendar::TodayShort());
}

TEST_F(UserDataTest, TheSkinCatalogueIsBuiltInCode) {
    // Skin 1 is the one owned from the start, and it carries -1 for both the unlock level and the
    // gem price. The other three have real values for both and start unowned.
    struct Row {
        int id, unlockLevel, gemUnlockNum;
    } rows[] = {{1, -1, -1}, {2, 3, 50}, {3, 6, 100}, {4, 9, 200}};
    for (const Row& r : rows) {
        const SkinInfo* s = data->GetSkinDataById(r.id);
        ASSERT_TRUE(s) << r.id;
        EXPECT_EQ(s->icon, "icon_" + std::to_string(r.id));
        EXPECT_EQ(s->unlockLevel, r.unlockLevel);
        EXPECT_EQ(s->gemUnlockNum, r.gemUnlockNum);
        EXPECT_EQ(s->isOwner, r.id == 1);
    }
    // An id past the end of the catalogue gives a null pointer, so callers have to check the
    // result before using it.
    EXPECT_EQ(data->GetSkinDataById(5), nullptr);
}

TEST_F(UserDataTest, WelcomeBackOpensOnceOnEachLaterDay) {
    Start();  // same day as the first run
    EXPECT_FALSE(data->IsShowWelcomeBack());

    // A new date alone is not enough: the flag is worked out when the progress is loaded, so the
    // test restarts after each change of day.
    Calendar::SetToday("2026-03-02");
    Start();
    EXPECT_TRUE(data->IsShowWelcomeBack());
    Start();  // the window did not open in that run: the flag comes again
    EXPECT_TRUE(data->IsShowWelcomeBack());
    // This both lowers the flag in the running game and records the day, which is why the restart
    // that follows on the same date does not raise it again.
    data->SetWelcomBack();
    EXPECT_FALSE(data->IsShowWelcomeBack());
    Start();
    EXPECT_FALSE(data->IsShowWelcomeBack());

    // Two days are skipped here. Any later date than the recorded one raises the flag; the days
    // need not follow each other.
    Calendar::SetToday("2026-03-05");
    Start();
    EXPECT_TRUE(data->IsShowWelcomeBack());
}

TEST_F(UserDataTest, AnAbsentNewUserMarkMeansANewPlayerWhateverElseIsStored) {
    data->AddGold(50);
    // With the mark in place, this old date would open the window. Deleting the mark makes the
    // start count as a first run, so the window stays closed and the date is overwritten with
    // today's.
    prefs->SetString(ConstantDefine::WelcomeBackData, "01/01/20");
    prefs->DeleteKey(ConstantDefine::IsNewUser);
    Calendar::SetToday("2026-04-01");
    Start();
    EXPECT_FALSE(data->IsShowWelcomeBack());
    EXPECT_EQ(prefs->GetString(ConstantDefine::WelcomeBackData, ""), Calendar::TodayShort());
    EXPECT_EQ(data->gold(), 150.0f) << "other progress is kept";
}

TEST_F(UserDataTest, GoldAndGemsAreSavedBroadcastAndNeverNegative) {
    EventCounter events;
    // The amounts are exact in binary, so plain equality works: 100 + 2.5 = 102.5, then 120 after
    // 17.5 more, and taking 500 stops at 0 instead of -380.
    data->AddGold(2.5f);
    EXPECT_EQ(data->gold(), 102.5f);
    data->AddGold(17.5f);
    data->SubGold(500);
    EXPECT_EQ(data->gold(), 0.0f);
    EXPECT_EQ(events.gold, 3) << "the floored subtraction still broadcasts";

    data->AddGem(30);
    data->SubGem(12);
    // 30 - 12 leaves 18 gems, so taking 100 is floored at 0. As with gold, the floored call still
    // counts as the third broadcast.
    data->SubGem(100);
    EXPECT_EQ(data->gem(), 0);
    EXPECT_EQ(events.gem, 3);
    EXPECT_EQ(events.farm + events.shop, 0);

    // A 90-drop sale on the sell booster: 90 single-precision additions of 2.4.
    float expected = data->gold();
    // The expected value is built by the same additions in the same order. A single addition of 90
    // * 2.4 = 216 could differ in the last bits, because each single-precision step rounds.
    for (int i = 0; i < 90; ++i) {
        data->AddGold(2.4f);
        expected += 2.4f;
    }
    data->AddGem(7);
    Start();
    // Comparing the bit patterns after a restart demands that gold survives the file without loss.
    // A store that wrote too few digits would fail here even if the amount looked the same when
    // printed.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(data->gold()), std::bit_cast<std::uint32_t>(expected));
    EXPECT_EQ(data->gem(), 7);
}

TEST_F(UserDataTest, UpgradesRaiseOneLevelEachAndCapacitiesFollow) {
    // Both capacities move by 30 for one level: the car from 90 to 120, the trolley from 50 to 80.
    data->UpgradeCar_CapacityLevel();
    EXPECT_EQ(data->Car_CapacityLevel(), 2);
    EXPECT_EQ(Balance::CarCapacity(data->Car_CapacityLevel()), 120);
    data->UpgradeTrolley_CapacityLevel();
    EXPECT_EQ(data->Trolley_CapacityLevel(), 2);
    EXPECT_EQ(Balance::TrolleyCapacity(data->Trolley_CapacityLevel()), 80);
    // The number of calls varies between upgrades, which helps to show a level saved under the
    // wrong key: blade count ends at 1 + 2 = 3 and trolley speed at 1 + 3 = 4, while the others
    // end at 2.
    data->UpgradeBlade_CountLevel();
    data->UpgradeBlade_CountLevel();
    data->UpgradeBlade_RotateSpeedLevel();
    data->UpgradeBlade_SizeLevel();
    data->UpgradeCar_MoveSpeedLevel();
    data->UpgradeTrolley_MoveSpeedLevel();
    data->UpgradeTrolley_MoveSpeedLevel();
    data->UpgradeTrolley_MoveSpeedLevel();

    Start();
    EXPECT_EQ(data->Blade_CountLevel(), 3);
    EXPECT_EQ(data->Blade_RotateSpeedLevel(), 2);
    EXPECT_EQ(data->Blade_SizeLevel(), 2);
    EXPECT_EQ(data->Car_CapacityLevel(), 2);
    EXPECT_EQ(data->Car_MoveSpeedLevel(), 2);
    EXPECT_EQ(data->Trolley_CapacityLevel(), 2);
    EXPECT_EQ(data->Trolley_MoveSpeedLevel(), 4);
    EXPECT_EQ(Balance::CarCapacity(data->Car_CapacityLevel()), 120);
    EXPECT_EQ(Balance::TrolleyCapacity(data->Trolley_CapacityLevel()), 80);
}

TEST_F(UserDataTest, TravellingUnlocksBuildingsAtTheirIslandsAndNeverRevokes) {
    // One journey to an island and the state expected after it. The event numbers are totals since
    // the start of the case, so a repeated total means that the journey broadcast nothing new.
    struct Step {
        int level;
        bool farm, factory, shop, trolley;
        int farmEvents, shopEvents;
    };
    // The trolley opens at island 2 and the shop at 3. The farm opens at 20, or already by 4 with
    // the switch on, and the factory is closed at 20 and open at 25. Steps that return to island 1
    // keep every flag and both totals, since an unlock is neither taken back nor announced again.
    struct Case {
        const char* name;
        bool farmSwitch;
        std::vector<Step> steps;
    } cases[] = {
        {"one island at a time, farm switch off",
         false,
         {{2, false, false, false, true, 0, 0},
          {3, false, false, true, true, 0, 1},
          {4, false, false, true, true, 0, 1},
          {19, false, false, true, true, 0, 1},
          {20, true, false, true, true, 1, 1},
          {25, true, true, true, true, 1, 1},
          {1, true, true, true, true, 1, 1}}},
        {"farm switch on", true, {{4, true, false, true, true, 1, 1}, {1, true, false, true, true, 1, 1}}},
        {"island 1 unlocks nothing", false, {{1, false, false, false, false, 0, 0}}},
        {"a jump to 3 opens shop and trolley", false, {{3, false, false, true, true, 0, 1}}},
        {"a jump to 30 opens everything", false, {{30, true, true, true, true, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own folder, because unlocks persist and those of one case would
        // otherwise already be open in the next.
        TempDir fresh;
        data.reset();
        prefs = PrefsStore::OpenDir(fresh.path(), nullptr);
        data = std::make_unique<UserData>(*prefs);
        // The switch is set after the progress was loaded, so it has to take effect on the
        // journeys themselves. The counter is created last and therefore sees only broadcasts
        // caused by them.
        SetFarmSwitch(c.farmSwitch);
        EventCounter events;
        for (const Step& s : c.steps) {
            SCOPED_TRACE("island " + std::to_string(s.level));
            data->SetSelectLevel(s.level);
            EXPECT_EQ(data->StageLevel(), s.level);
            EXPECT_EQ(data->IsUnlockFarm(), s.farm);
            EXPECT_EQ(data->IsUnlockFactory(), s.factory);
            EXPECT_EQ(data->IsUnlockShop(), s.shop);
            EXPECT_EQ(data->IsUnlockTrolley(), s.trolley);
            EXPECT_EQ(events.farm, s.farmEvents);
            EXPECT_EQ(events.shop, s.shopEvents);
        }
        // The unlocks and the island are saved.
        const Step& last = c.steps.back();
        // A second UserData on the same open store reads what the first one wrote, which checks
        // the saving without reopening the folder.
        UserData again(*prefs);
        EXPECT_EQ(again.StageLevel(), last.level);
        EXPECT_EQ(again.IsUnlockFarm(), last.farm);
        EXPECT_EQ(again.IsUnlockFactory(), last.factory);
        EXPECT_EQ(again.IsUnlockShop(), last.shop);
        EXPECT_EQ(again.IsUnlockTrolley(), last.trolley);
        // Dropped before the case's folder object goes out of scope at the end of the round.
        data.reset();
    }
}

TEST_F(UserDataTest, UnlockFlagsCountOnlyWhenStoredAsOne) {
    // Three ways of missing the integer 1: a 2 is not taken as true, a text "1" has the wrong
    // type, and a 0 turns the vibration off although its default is on.
    prefs->SetInt(ConstantDefine::IsUnlockShop, 2);
    prefs->SetInt(ConstantDefine::IsUnlockFarm, 1);
    prefs->SetString(ConstantDefine::IsUnlockTrolley, "1");
    prefs->SetInt(ConstantDefine::IsVibrator, 0);
    Start();
    EXPECT_FALSE(data->IsUnlockShop());
    EXPECT_TRUE(data->IsUnlockFarm());
    EXPECT_FALSE(data->IsUnlockTrolley());
    EXPECT_FALSE(data->IsVibrator());
    data->SetVibrator(true);
    Start();
    EXPECT_TRUE(data->IsVibrator());
}

TEST_F(UserDataTest, IslandResultsSkinsAndPetsAreSavedAsJsonAndReadBack) {
    data->UpdateLevelInfo(1, 3);
    // Reward step 2 sets the gold mark of island 1 and leaves its gem mark at 0, as the stored
    // text below shows.
    data->UpdateStarReward(1, 2);
    data->UpdateLevelInfo(2, 1);
    data->UnlockSkinById(3);
    data->SelectSkin(3);
    data->AddPet(2);
    // A new pet starts at level 1, so one upgrade stores level 2. The upgrade of pet 5 adds no
    // entry, so the list holds pet 2 alone.
    data->UpgradePet(2);
    data->UpgradePet(5);  // not owned: logged, still saved
    // The argument is added to the total, not stored in its place: two calls with 10 give 20 after
    // the restart.
    data->SetGameTime(10);
    data->SetGameTime(10);
    data->SellFruit();
    EXPECT_EQ(data->SellTimes(), 1);

    // The exact text is compared, including field order and the lack of spaces, so renaming or
    // moving a field of a saved record shows up here.
    EXPECT_EQ(prefs->GetString(ConstantDefine::LevelInfo, ""),
              R"({"levelInfos":[{"level":1,"star":3,"isRewardGold":1,"isRewardGem":0},)"
              R"({"level":2,"star":1,"isRewardGold":0,"isRewardGem":0}]})");
    EXPECT_EQ(prefs->GetString(ConstantDefine::OwnerSkinData, ""), R"({"skinIds":[1,3]})");
    EXPECT_EQ(prefs->GetString(ConstantDefine::PetData, ""), R"({"petInfos":[{"id":2,"level":2}]})");

    Start();
    ASSERT_TRUE(data->GetLevelInfo(1));
    EXPECT_EQ(*data->GetLevelInfo(1), (LevelInfo{1, 3, 1, 0}));
    // Islands 1 and 2 have records, which gives 2. Without any record the result is 1, as on a
    // first run.
    EXPECT_EQ(data->GetUnlockMaxLevel(), 2);
    EXPECT_TRUE(data->GetSkinDataById(3)->isOwner);
    EXPECT_FALSE(data->GetSkinDataById(2)->isOwner);
    EXPECT_EQ(data->CurSelectSkinId(), 3);
    ASSERT_TRUE(data->GetPetInfo(2));
    EXPECT_EQ(data->GetPetInfo(2)->level, 2);
    EXPECT_EQ(data->GetPetInfo(5), nullptr);
    EXPECT_EQ(data->TotalGameTime(), 20);
    EXPECT_EQ(data->SellTimes(), 0) << "not saved";
}

TEST_F(UserDataTest, SkinOneIsOwnedEvenWhenTheSavedListLacksIt) {
    // Loading adds the missing skin 1 in memory only, at the end of the list: [4,2] becomes
    // [4,2,1]. The next unlock appends 3 and writes the whole list, so the stored order is kept
    // and not sorted.
    prefs->SetString(ConstantDefine::OwnerSkinData, R"({"skinIds":[4,2]})");
    Start();
    for (int id : {1, 2, 4}) EXPECT_TRUE(data->GetSkinDataById(id)->isOwner) << id;
    EXPECT_FALSE(data->GetSkinDataById(3)->isOwner);
    EXPECT_EQ(prefs->GetString(ConstantDefine::OwnerSkinData, ""), R"({"skinIds":[4,2]})")
        << "the added 1 is saved only with the next unlock";
    data->UnlockSkinById(3);
    EXPECT_EQ(prefs->GetString(ConstantDefine::OwnerSkinData, ""), R"({"skinIds":[4,2,1,3]})");
}

TEST_F(UserDataTest, UnreadableRecordsStartEmptyAndTheirTextIsKept) {
    // The cases cover text cut off in the middle, an object where a list belongs, a number too
    // large for an int, a list at the top level, an id given as text, and text that is not JSON.
    struct Case {
        const std::string_view* key;
        std::string text;
    } cases[] = {
        {&ConstantDefine::LevelInfo, R"({"levelInfos":[{"level":1,"star":3)"},
        {&ConstantDefine::LevelInfo, R"({"levelInfos":{"level":1}})"},
        {&ConstantDefine::PetData, R"({"petInfos":[{"id":1,"level":99999999999}]})"},
        {&ConstantDefine::PetData, "[]"},
        {&ConstantDefine::OwnerSkinData, R"({"skinIds":["2"]})"},
        {&ConstantDefine::OwnerSkinData, "garbage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(*c.key) + " = " + c.text);
        TempDir fresh;
        data.reset();
        prefs = PrefsStore::OpenDir(fresh.path(), nullptr);
        prefs->SetString(*c.key, c.text);
        // Built directly instead of through Start(), which would reopen the fixture's own folder
        // and miss the text just stored in the fresh one.
        data = std::make_unique<UserData>(*prefs);
        EXPECT_TRUE(data->mLevelData().levelInfos.empty());
        EXPECT_TRUE(data->mPetData().petInfos.empty());
        EXPECT_TRUE(data->GetSkinDataById(1)->isOwner);
        EXPECT_FALSE(data->GetSkinDataById(2)->isOwner);
        // The original text moves to the same key with ".unreadable" added, so replacing the
        // record with a default loses nothing.
        EXPECT_EQ(prefs->GetString(std::string(*c.key) + ".unreadable", ""), c.text);
        // Replaced by what could be read of it, or its default, so it is not found again.
        EXPECT_NE(prefs->GetString(*c.key, ""), c.text);
        // The load above already repaired the key, so another load of the same store finds nothing
        // unreadable.
        EXPECT_EQ(UserData(*prefs).UnreadableCount(), 0);
        // The same text found again (written by an older game, say) does not pile up copies; a
        // different one is kept beside the first.
        prefs->SetString(*c.key, c.text);
        UserData again(*prefs);
        EXPECT_FALSE(prefs->HasKey(std::string(*c.key) + ".unreadable.2"));
        // This text differs from the copy already kept, so it goes to the next free name,
        // ".unreadable.2", and the first copy stays as it was.
        prefs->SetString(*c.key, "{");
        UserData third(*prefs);
        EXPECT_EQ(prefs->GetString(std::string(*c.key) + ".unreadable", ""), c.text);
        EXPECT_EQ(prefs->GetString(std::string(*c.key) + ".unreadable.2", ""), "{");
        data.reset();
    }
}

TEST_F(UserDataTest, StoredValuesOfTheWrongTypeAreKeptAsideAndWholeFloatsReadAsIntegers) {
    // What decides is whether the value can be read as the wanted type without loss. 5.0 and 3.0
    // are whole and load as 5 and 3, while 2.5 is refused and the capacity level falls back to 1.
    // Gold stored as text falls back to 100 even though its digits would parse.
    prefs->SetString(ConstantDefine::Data_gold, "9999");
    prefs->SetFloat(ConstantDefine::Data_gem, 5.0f);
    prefs->SetFloat(ConstantDefine::StageLevel, 3.0f);
    prefs->SetFloat(ConstantDefine::Car_CapacityLevel, 2.5f);
    prefs->SetInt(ConstantDefine::LevelInfo, 1);
    Start();
    EXPECT_EQ(data->gold(), 100.0f);
    EXPECT_EQ(prefs->GetString(std::string(ConstantDefine::Data_gold) + ".unreadable", ""), "9999");
    EXPECT_EQ(data->gem(), 5);
    EXPECT_EQ(data->StageLevel(), 3);
    EXPECT_EQ(data->Car_CapacityLevel(), 1);
    EXPECT_TRUE(prefs->HasKey(std::string(ConstantDefine::Car_CapacityLevel) + ".unreadable"));
    EXPECT_TRUE(data->mLevelData().levelInfos.empty());
    EXPECT_EQ(prefs->GetString(std::string(ConstantDefine::LevelInfo) + ".unreadable", ""), "1");
    // The three are the gold text, the level 2.5 and the integer under the island results. The
    // whole floats are not counted.
    EXPECT_EQ(data->UnreadableCount(), 3);
}

}  // namespace
}  // namespace hi::test

namespace hi::test {
namespace {

TEST_F(UserDataTest, OneBadEntryOfAStoredListLosesOnlyThatEntry) {
    // Pet 1 is read as it stands. Pets 2 and 3 are dropped for a level that is too large or is
    // text. Pet 4 has no level at all, which is not an error: it gets the default 1.
    prefs->SetString(
        ConstantDefine::PetData,
        R"({"petInfos":[{"id":1,"level":2},{"id":2,"level":99999999999},{"id":3,"level":"x"},{"id":4}]})");
    // 3 and the whole number 2.0 are accepted. The text "2" is left out, and so is 1e30, which no
    // int can hold.
    prefs->SetString(ConstantDefine::OwnerSkinData, R"({"skinIds":[3,"2",2.0,1e30]})");
    prefs->SetString(ConstantDefine::LevelInfo,
                     R"({"levelInfos":[{"level":1,"star":3},7,{"level":2.0,"star":1}]})");
    Start();
    // The size is asserted first, because the indexing that follows would read past the end of a
    // shorter list.
    ASSERT_EQ(data->mPetData().petInfos.size(), 2u);
    EXPECT_EQ(data->mPetData().petInfos[0], (PetInfo{1, 2}));
    EXPECT_EQ(data->mPetData().petInfos[1], (PetInfo{4, 1}));
    EXPECT_TRUE(data->GetSkinDataById(3)->isOwner);
    EXPECT_TRUE(data->GetSkinDataById(2)->isOwner);  // 2.0 is skin 2; "2" is left out
    ASSERT_EQ(data->mLevelData().levelInfos.size(), 2u);
    EXPECT_EQ(data->GetLevelInfo(2)->star, 1);
    // Each whole text is kept aside for the entries that were left out.
    for (std::string_view key :
         {ConstantDefine::PetData, ConstantDefine::OwnerSkinData, ConstantDefine::LevelInfo})
        EXPECT_TRUE(prefs->HasKey(std::string(key) + ".unreadable")) << key;
}

TEST_F(UserDataTest, StoredNumbersOutsideTheirRangeAreClampedAndNeverOverflow) {
    // These values have the right type but an impossible size, so they are pulled to the nearest
    // limit: the largest int becomes kMaxLevel, -7 and 0 become level 1, and negative gems or gold
    // become 0.
    prefs->SetInt(ConstantDefine::Blade_CountLevel, std::numeric_limits<int>::max());
    prefs->SetInt(ConstantDefine::Car_CapacityLevel, std::numeric_limits<int>::max());
    prefs->SetInt(ConstantDefine::Trolley_CapacityLevel, -7);
    prefs->SetInt(ConstantDefine::StageLevel, 0);
    prefs->SetInt(ConstantDefine::TotalGameTimeData, std::numeric_limits<int>::max());
    prefs->SetInt(ConstantDefine::Data_gem, -3);
    prefs->SetFloat(ConstantDefine::Data_gold, -50.0f);
    prefs->SetString(ConstantDefine::PetData, R"({"petInfos":[{"id":1,"level":2147483647}]})");
    prefs->SetString(ConstantDefine::LevelInfo,
                     R"({"levelInfos":[{"level":2,"star":2147483647,"isRewardGem":9}]})");
    Start();
    // Stars are capped at 3. A reward mark is treated differently: 9 is not pulled down to 1 but
    // read as not rewarded, so only a real 1 counts.
    EXPECT_EQ(data->GetLevelInfo(2)->star, 3);
    EXPECT_EQ(data->GetLevelInfo(2)->isRewardGem, 0);
    EXPECT_EQ(data->Blade_CountLevel(), UserData::kMaxLevel);
    // The clamp on the level protects the formula behind it, since multiplying the largest int by
    // 30 would overflow.
    EXPECT_EQ(Balance::CarCapacity(data->Car_CapacityLevel()), UserData::kMaxLevel * 30 + 60);
    EXPECT_EQ(data->Trolley_CapacityLevel(), 1);
    EXPECT_EQ(data->StageLevel(), 1);
    EXPECT_EQ(data->TotalGameTime(), UserData::kMaxGameTime);
    EXPECT_EQ(data->gem(), 0);
    EXPECT_EQ(data->gold(), 0.0f);
    EXPECT_EQ(data->GetPetInfo(1)->level, UserData::kMaxLevel);
    // At the top, the operations saturate (UBSan reported signed overflow here before).
    data->UpgradeBlade_CountLevel();
    data->UpgradeCar_CapacityLevel();
    data->UpgradePet(1);
    data->SetGameTime(10);
    data->AddGem(std::numeric_limits<int>::max());
    // Two additions of 3e38 exceed the largest float, about 3.4e38, and would give infinity
    // without the cap. Gold stops at kMaxGold instead.
    data->AddGold(3e38f);
    data->AddGold(3e38f);
    EXPECT_EQ(data->Blade_CountLevel(), UserData::kMaxLevel);
    EXPECT_EQ(data->GetPetInfo(1)->level, UserData::kMaxLevel);
    EXPECT_EQ(data->TotalGameTime(), UserData::kMaxGameTime);
    EXPECT_EQ(data->gem(), UserData::kMaxGem);
    EXPECT_EQ(data->gold(), UserData::kMaxGold);
    EXPECT_EQ(prefs->GetInt(ConstantDefine::Blade_CountLevel, 0), UserData::kMaxLevel);
    EXPECT_EQ(data->UnreadableCount(), 0);
}

// Each stored island level, pet level and amount of gold is kept within its range at both ends,
// with the values at the ends themselves kept as they are.
TEST_F(UserDataTest, IslandAndPetLevelsAndGoldAreClampedAtBothEndsWhenLoaded) {
    // The left half is stored and the right half is expected after loading. The last two rows hold
    // the limits themselves, which catches a comparison that is off by one at either end.
    struct Case {
        int island, petLevel;
        float gold;
        int keptIsland, keptPetLevel;
        float keptGold;
    } cases[] = {
        {5000, 0, 1e15f, UserData::kMaxLevel, 1, UserData::kMaxGold},
        {-3, -5, -1.0f, 1, 1, 0},
        {UserData::kMaxLevel + 1, UserData::kMaxLevel + 1, UserData::kMaxGold * 1.5f, UserData::kMaxLevel,
         UserData::kMaxLevel, UserData::kMaxGold},
        {UserData::kMaxLevel, UserData::kMaxLevel, UserData::kMaxGold, UserData::kMaxLevel,
         UserData::kMaxLevel, UserData::kMaxGold},
        {1, 1, 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("island " + std::to_string(c.island) + ", pet level " + std::to_string(c.petLevel) +
                     ", gold " + std::to_string(c.gold));
        prefs->SetInt(ConstantDefine::StageLevel, c.island);
        prefs->SetString(ConstantDefine::PetData,
                         R"({"petInfos":[{"id":2,"level":)" + std::to_string(c.petLevel) + "}]}");
        prefs->SetFloat(ConstantDefine::Data_gold, c.gold);
        Start();
        EXPECT_EQ(data->StageLevel(), c.keptIsland);
        // A level outside the range must not cost the player the pet: the entry stays in the list
        // with its level corrected.
        ASSERT_NE(data->GetPetInfo(2), nullptr);
        EXPECT_EQ(data->GetPetInfo(2)->level, c.keptPetLevel);
        EXPECT_EQ(data->gold(), c.keptGold);
        EXPECT_EQ(data->UnreadableCount(), 0) << "out of range is clamped, not unreadable";
    }
}

TEST_F(UserDataTest, GoldThatIsNotFiniteIsRefusedAndKeptAside) {
    // Infinity is not treated as a very large amount. While 1e15 is clamped to kMaxGold, a value
    // that is not finite counts as unreadable and gold returns to its starting 100.
    prefs->SetFloat(ConstantDefine::Data_gold, std::numeric_limits<float>::infinity());
    Start();
    EXPECT_EQ(data->gold(), 100.0f);
    EXPECT_TRUE(prefs->HasKey(std::string(ConstantDefine::Data_gold) + ".unreadable"));
}

// A value that cannot be read is kept aside and its default put in place before the backup,
// so the backup follows the progress instead of staying at the last start without one.
// A test's own progress stands in for the program's while it lives, loaded from what the test
// stored, and the program's comes back unchanged afterwards, through nested scopes too.
TEST(ScopedUserData, StandsInForTheProgramsProgressAndPutsItBack) {
    UserData& program = UserData::Instance();
    // Moves the program's gold by some amount first, so that the later comparison is made against
    // a value this test has changed.
    program.AddGold(5);
    const float programGold = program.gold();
    {
        ScopedUserData outer({{ConstantDefine::Data_gold, 42.5f}, {ConstantDefine::Blade_SizeLevel, 7}});
        EXPECT_EQ(&UserData::Instance(), &outer.data());
        EXPECT_EQ(UserData::Instance().gold(), 42.5f);
        EXPECT_EQ(UserData::Instance().Blade_SizeLevel(), 7);
        UserData::Instance().UpgradeBlade_SizeLevel();
        EXPECT_EQ(outer.store().GetInt(ConstantDefine::Blade_SizeLevel, 0), 8)
            << "saved into the test's store";
        {
            // Without values the inner scope starts from an empty store, so blade size is back to
            // 1 although the outer scope holds 8. Leaving it must bring back the outer progress,
            // not the program's.
            ScopedUserData inner;
            EXPECT_EQ(&UserData::Instance(), &inner.data());
            EXPECT_EQ(UserData::Instance().Blade_SizeLevel(), 1) << "a new player";
        }
        EXPECT_EQ(&UserData::Instance(), &outer.data());
        EXPECT_EQ(UserData::Instance().Blade_SizeLevel(), 8);
    }
    EXPECT_EQ(&UserData::Instance(), &program);
    EXPECT_EQ(program.gold(), programGold);
    // The upgrade from 7 to 8 stayed in the outer store. The check also relies on no other test in
    // the process having raised the program's own blade size.
    EXPECT_EQ(program.Blade_SizeLevel(), 1);
}

TEST_F(UserDataTest, ABadValueIsKeptAsideAndTheBackupStillFollowsTheProgress) {
    auto backup = dir.path() / PrefsStore::kBackupName;
    prefs->SetInt(ConstantDefine::StageLevel, 4);
    Start();  // a sound start: the backup holds island 4
    ASSERT_TRUE(std::filesystem::exists(backup));
    // Island 5 tells the two backups apart: if a start with an unreadable record skipped the
    // backup, the file would still hold island 4.
    prefs->SetInt(ConstantDefine::StageLevel, 5);
    prefs->SetString(ConstantDefine::PetData, "{broken");
    Start();  // the pets could not be read: kept aside, and the backup taken
    // Both are closed before the file is copied, so nothing is still using the folder. The copy
    // takes the name of the main file, which makes the store open it as ordinary progress.
    data.reset();
    prefs.reset();
    std::string error;
    TempDir other;
    std::filesystem::copy_file(backup, other.path() / PrefsStore::kFileName);
    auto fromBackup = PrefsStore::OpenDir(other.path(), &error);
    ASSERT_TRUE(fromBackup) << error;
    EXPECT_EQ(fromBackup->GetInt(ConstantDefine::StageLevel, 0), 5);
    // The broken pets are absent under their own key and present under the other one, which shows
    // that the repair was made before the backup was written.
    EXPECT_FALSE(fromBackup->HasKey(ConstantDefine::PetData));
    EXPECT_EQ(fromBackup->GetString(std::string(ConstantDefine::PetData) + ".unreadable", ""), "{broken");
}

}  // namespace
}  // namespace hi::test
