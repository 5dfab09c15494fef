/*
 * Holds the player's progress in memory and mirrors it in a preference store. The constructor
 * reads everything once; after that, changing methods update the member and write its key straight
 * away, except for the sale counter, which is not stored. Island, skin and pet records are kept as
 * JSON text, the other values as plain entries. Changes to gold and gems, and the unlocking of the
 * farm and shop, are broadcast after the store is written, so listeners find member and key
 * already up to date.
 */
#include "core/UserData.h"

#include <algorithm>

#include "core/ConstantDefine.h"
#include "core/EventManager.h"
#include "core/RemoteSwitches.h"
#include "platform/json/JsonSerializer.h"
#include "platform/log/Calendar.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace hi {

namespace {

// The first-run test compares with this word only, so any other stored text counts as a returning
// player.
constexpr const char* kYes = "yes";
constexpr const char* kNo = "no";

// Level 1 gives 90, and each further level adds 30.
int CarCapacityOf(int level) {
    return level * 30 + 60;
}
// Level 1 gives 50, which is 40 less than the car at the same level.
int TrolleyCapacityOf(int level) {
    return level * 30 + 20;
}

// The shared store wins whenever there is one. The in-memory fallback is static, so it is built
// and logged at most once and later calls get the same store.
PrefsStore& ProgramStore() {
    if (PrefsStore* shared = PrefsStore::Shared()) return *shared;
    // Only runs that never set up a data directory get here; their progress ends with them.
    static std::unique_ptr<PrefsStore> memory = [] {
        Log::Info("preferences: no data directory was set up; progress is kept in memory for this run");
        return PrefsStore::OpenInMemory();
    }();
    return *memory;
}

}  // namespace

UserData::UserData() : UserData(ProgramStore()) {}

UserData::~UserData() = default;

UserData::UserData(PrefsStore& prefs) : store(prefs) {
    // 1. Upgrade levels and vibration start at their first-run values (member defaults).

    // 2. Island results.
    LoadRecord(std::string(ConstantDefine::LevelInfo), levelData);

    // 3. Skins: the catalogue is built here; ownership comes from the saved ids, and skin 1
    // is always owned (that id is saved with the next unlock).
    skinData.InitSkinInfo(1, "icon_1", -1, -1, false);
    skinData.InitSkinInfo(2, "icon_2", 3, 50, false);
    skinData.InitSkinInfo(3, "icon_3", 6, 100, false);
    skinData.InitSkinInfo(4, "icon_4", 9, 200, false);
    LoadRecord(std::string(ConstantDefine::OwnerSkinData), mOwnerSkinData);
    mOwnerSkinData.AddSkin(1);
    for (int id : mOwnerSkinData.skinIds) skinData.UnlockSkin(id);
    curSelectSkinId = store.GetInt(ConstantDefine::CurSelectSkinId, 1);

    // 4. Welcome back: never on the first day; afterwards once per calendar day on which the
    // window has not been shown yet.
    const std::string today = Calendar::TodayShort();
    // An absent key reads as "yes", so a start on an empty store lands here. Writing today's date
    // as well keeps a second start on the same day from showing the window.
    if (store.GetString(ConstantDefine::IsNewUser, kYes) == kYes) {
        Log::Info("新用户");
        store.SetString(ConstantDefine::IsNewUser, kNo);
        store.SetString(ConstantDefine::WelcomeBackData, today);
        isShowWelcomeBack = false;
    } else {
        Log::Info("不是新用户");
        // An absent date defaults to today and hides the window. The date is not updated here, so
        // the window stays due on later starts until SetWelcomBack stores the day.
        isShowWelcomeBack = store.GetString(ConstantDefine::WelcomeBackData, today) != today;
    }

    // 5. Statistics.
    sellTimes = 0;
    totalGameTime = store.GetInt(ConstantDefine::TotalGameTimeData, 0);

    // 6. Pets.
    LoadRecord(std::string(ConstantDefine::PetData), petData);

    // 7. Island and upgrade levels.
    stageLevel = store.GetInt(ConstantDefine::StageLevel, 1);
    Car_CapacityLevel = store.GetInt(ConstantDefine::Car_CapacityLevel, 1);
    Car_MoveSpeedLevel = store.GetInt(ConstantDefine::Car_MoveSpeedLevel, 1);
    Trolley_CapacityLevel = store.GetInt(ConstantDefine::Trolley_CapacityLevel, 1);
    Trolley_MoveSpeedLevel = store.GetInt(ConstantDefine::Trolley_MoveSpeedLevel, 1);
    Blade_CountLevel = store.GetInt(ConstantDefine::Blade_CountLevel, 1);
    Blade_RotateSpeedLevel = store.GetInt(ConstantDefine::Blade_RotateSpeedLevel, 1);
    Blade_SizeLevel = store.GetInt(ConstantDefine::Blade_SizeLevel, 1);

    // 8. Building unlocks: a flag is set only by the value 1.
    IsUnlockFarm = store.GetInt(ConstantDefine::IsUnlockFarm, 0) == 1;
    IsUnlockFactory = store.GetInt(ConstantDefine::IsUnlockFactory, 0) == 1;
    IsUnlockShop = store.GetInt(ConstantDefine::IsUnlockShop, 0) == 1;
    IsUnlockTrolley = store.GetInt(ConstantDefine::IsUnlockTrolley, 0) == 1;

    // 9.-11. Currencies and the vibration setting.
    gold = store.GetFloat(ConstantDefine::Data_gold, 100);
    gem = store.GetInt(ConstantDefine::Data_gem, 0);
    IsVibrator = store.GetInt(ConstantDefine::IsVibrator, 1) == 1;

    // 12. Derived capacities.
    carCapacity = CarCapacityOf(Car_CapacityLevel);
    // Capacities are not stored; they are recomputed from the levels loaded above, so this step
    // must come after them.
    trolleyCapacity = TrolleyCapacityOf(Trolley_CapacityLevel);
}

// A missing key and an empty text both give a fresh record. Unreadable text is copied aside
// because the next save under this key would overwrite it.
template <class T>
void UserData::LoadRecord(const std::string& key, T& record) {
    record = T{};
    std::string text = store.GetString(key, "");
    if (text.empty()) return;
    std::string error;
    if (!JsonSerializer::FromJson(text, record, &error)) KeepUnreadable(key, text, error);
}

void UserData::KeepUnreadable(const std::string& key, const std::string& text, const std::string& error) {
    // The text stays in the store beside the key until someone can look at it; a different
    // unreadable text found on a later start goes under the next free name.
    std::string aside = key + ".unreadable";
    // If "PetData.unreadable" already holds a different text, the loop tries
    // "PetData.unreadable.2", then ".3". It also stops at an identical text, so repeated starts on
    // the same bad record add no further copies.
    for (int n = 2; store.HasKey(aside) && store.GetString(aside, "") != text; ++n)
        aside = key + ".unreadable." + std::to_string(n);
    store.SetString(aside, text);
    Log::Error("preferences: \"" + key + "\" could not be read (" + error +
               "); starting with an empty record, the stored text is kept under \"" + aside + "\"");
}

// --- records ---

const LevelInfo* UserData::GetLevelInfo(int level) const {
    return levelData.GetLevelInfo(level);
}
int UserData::GetUnlockMaxLevel() const {
    return levelData.GetUnlockMaxLevel();
}
const SkinInfo* UserData::GetSkinDataById(int id) const {
    return skinData.GetSkinInfo(id);
}
const PetInfo* UserData::GetPetInfo(int id) const {
    return petData.GetPetInfo(id);
}

// --- gold and gems ---

void UserData::SaveGold() {
    // Stored before the broadcast. The event carries no amount, so listeners have to fetch the new
    // one themselves.
    store.SetFloat(ConstantDefine::Data_gold, gold);
    EventManager::Instance().Broadcast(EventDefine::data_goldUpdate, EventArgs::Empty());
}

void UserData::SaveGem() {
    store.SetInt(ConstantDefine::Data_gem, gem);
    EventManager::Instance().Broadcast(EventDefine::data_gemUpdate, EventArgs::Empty());
}

void UserData::AddGold(float num) {
    gold += num;
    SaveGold();
}

void UserData::SubGold(int num) {
    // Stops at zero: 30 gold minus 50 leaves 0. The caller is not told that the balance fell
    // short, so the price has to be compared beforehand.
    gold = std::max(gold - static_cast<float>(num), 0.0f);
    SaveGold();
}

void UserData::AddGem(int num) {
    gem += num;
    SaveGem();
}

void UserData::SubGem(int num) {
    // Same floor as for gold: 3 gems minus 5 leaves 0.
    gem = std::max(gem - num, 0);
    SaveGem();
}

// --- upgrades ---

void UserData::UpgradeBlade_CountLevel() {
    // The increment comes first, so the store receives the new level: from 1, member and key both
    // become 2. This and the upgrades below take no payment, check no upper limit and send no
    // event.
    store.SetInt(ConstantDefine::Blade_CountLevel, ++Blade_CountLevel);
}
void UserData::UpgradeBlade_RotateSpeedLevel() {
    store.SetInt(ConstantDefine::Blade_RotateSpeedLevel, ++Blade_RotateSpeedLevel);
}
void UserData::UpgradeBlade_SizeLevel() {
    store.SetInt(ConstantDefine::Blade_SizeLevel, ++Blade_SizeLevel);
}
void UserData::UpgradeCar_CapacityLevel() {
    store.SetInt(ConstantDefine::Car_CapacityLevel, ++Car_CapacityLevel);
    // The capacity must follow the level here, or it would keep its old value until the next
    // start. Going from level 1 to 2 raises it from 90 to 120.
    carCapacity = CarCapacityOf(Car_CapacityLevel);
}
void UserData::UpgradeCar_MoveSpeedLevel() {
    store.SetInt(ConstantDefine::Car_MoveSpeedLevel, ++Car_MoveSpeedLevel);
}
void UserData::UpgradeTrolley_CapacityLevel() {
    store.SetInt(ConstantDefine::Trolley_CapacityLevel, ++Trolley_CapacityLevel);
    // As for the car: level 2 raises the trolley from 50 to 80.
    trolleyCapacity = TrolleyCapacityOf(Trolley_CapacityLevel);
}
void UserData::UpgradeTrolley_MoveSpeedLevel() {
    store.SetInt(ConstantDefine::Trolley_MoveSpeedLevel, ++Trolley_MoveSpeedLevel);
}

// --- islands ---

void UserData::SetSelectLevel(int level) {
    // Choosing an earlier island changes the current one but takes back no unlock.
    stageLevel = level;
    store.SetInt(ConstantDefine::StageLevel, level);
    UnlockBuilds(level);
}

// Flags only ever turn on here, so selecting further islands neither rewrites a key nor repeats a
// broadcast.
void UserData::UnlockBuilds(int level) {
    EventManager& events = EventManager::Instance();
    // The threshold is asked for at each call, so it follows the switches in force at that moment.
    // A farm opened at island 4 stays open even if the threshold later reads 20.
    if (!IsUnlockFarm && level >= RemoteSwitches::UnlockLevelFarm()) {
        IsUnlockFarm = true;
        store.SetInt(ConstantDefine::IsUnlockFarm, 1);
        events.Broadcast(EventDefine::data_unlockFarm, EventArgs::Empty());
    }
    // Unlocks without a broadcast, unlike the farm and the shop.
    if (!IsUnlockFactory && level >= ConstantDefine::UnlockLevel_Factory) {
        IsUnlockFactory = true;
        store.SetInt(ConstantDefine::IsUnlockFactory, 1);
    }
    if (!IsUnlockShop && level >= ConstantDefine::UnlockLevel_Shop) {
        IsUnlockShop = true;
        store.SetInt(ConstantDefine::IsUnlockShop, 1);
        events.Broadcast(EventDefine::data_unlockShop, EventArgs::Empty());
    }
    // Island 2 is the first that qualifies; this unlock is silent too.
    if (level > 1 && !IsUnlockTrolley) {
        IsUnlockTrolley = true;
        store.SetInt(ConstantDefine::IsUnlockTrolley, 1);
    }
}

void UserData::SaveLevelData() {
    // The whole record is rewritten on each change, not just the island that changed.
    store.SetString(ConstantDefine::LevelInfo, JsonSerializer::ToJson(levelData));
}

void UserData::UpdateLevelInfo(int level, int star) {
    levelData.UpdateLevelInfo(level, star);
    SaveLevelData();
}

void UserData::UpdateStarReward(int level, int star) {
    levelData.UpdateStarReward(level, star);
    SaveLevelData();
}

// --- skins ---

void UserData::UnlockSkinById(int id) {
    // The owned ids are what gets saved. The catalogue is rebuilt from them at each start, so it
    // only needs the change in memory.
    mOwnerSkinData.AddSkin(id);
    skinData.UnlockSkin(id);
    store.SetString(ConstantDefine::OwnerSkinData, JsonSerializer::ToJson(mOwnerSkinData));
}

void UserData::SelectSkin(int id) {
    // The id is stored as given; ownership is not looked up here.
    curSelectSkinId = id;
    store.SetInt(ConstantDefine::CurSelectSkinId, id);
}

// --- pets ---

void UserData::AddPet(int id) {
    petData.AddPet(id);
    store.SetString(ConstantDefine::PetData, JsonSerializer::ToJson(petData));
}

void UserData::UpgradePet(int id) {
    // The change must come before the save, or the stored record would lack the upgrade.
    petData.UpgradePet(id);
    store.SetString(ConstantDefine::PetData, JsonSerializer::ToJson(petData));
}

// --- other ---

void UserData::SetWelcomBack() {
    // The flag covers the rest of this run, the date covers later starts on the same day.
    isShowWelcomeBack = false;
    store.SetString(ConstantDefine::WelcomeBackData, Calendar::TodayShort());
}

void UserData::SetGameTime(int time) {
    // `time` is an amount to add, not a new total: 100 so far plus 60 stores 160.
    totalGameTime += time;
    store.SetInt(ConstantDefine::TotalGameTimeData, totalGameTime);
}

void UserData::SellFruit() {
    // Counts for this run only; the constructor starts it at 0 again.
    sellTimes += 1;
}

void UserData::SetVibrator(bool isOn) {
    IsVibrator = isOn;
    // Written as 1 or 0 because the constructor takes only 1 as on; an absent key also means on.
    store.SetInt(ConstantDefine::IsVibrator, isOn ? 1 : 0);
}

}  // namespace hi
