/*
 * Loads the player's progress from the preference store into memory and writes each lasting change
 * back under its own key. The constructor reads everything in a fixed order, replacing absent or
 * unreadable values with defaults and pulling numbers into their ranges, then takes a backup. From
 * then on getters answer from memory, and changing methods update the field first and the store
 * next. Gold, gems and some building unlocks also broadcast an event after the write. SaveTogether
 * puts several such writes into one store group.
 */
#include "save/UserData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "config/ConstantDefine.h"
#include "config/RemoteSwitches.h"
#include "events/EventManager.h"
#include "platform/json/JsonSerializer.h"
#include "platform/log/Calendar.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace hi {

namespace {

// IsNewUser is stored as text and compared exactly: a readable value other than "yes" means a
// returning player.
constexpr const char* kYes = "yes";
constexpr const char* kNo = "no";

// One level up, saturating at the highest level.
int NextLevel(int level) {
    return level < UserData::kMaxLevel ? level + 1 : UserData::kMaxLevel;
}

PrefsStore& ProgramStore() {
    if (PrefsStore* shared = PrefsStore::Shared()) return *shared;
    // Only runs that never set up a data directory get here; their progress ends with them.
    static std::unique_ptr<PrefsStore> memory = [] {
        // The static's initialiser runs once, so this is logged once however often the store is
        // asked for.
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
    LoadRecord(ConstantDefine::LevelInfo, levelData);
    // Repairs records that parsed but hold impossible numbers: island 0 with 5 stars becomes
    // island 1 with 3. The repair is made in memory; the stored JSON changes with the next
    // SaveLevelData.
    for (LevelInfo& info : levelData.levelInfos) {
        LevelInfo kept = info;
        kept.level = std::clamp(info.level, 1, kMaxLevel);
        kept.star = std::clamp(info.star, 0, 3);
        // Only 1 means settled, as in OwedStarReward, so a stored 7 becomes 0 and the reward still
        // counts as owed.
        kept.isRewardGold = info.isRewardGold == 1 ? 1 : 0;
        kept.isRewardGem = info.isRewardGem == 1 ? 1 : 0;
        if (kept == info) continue;
        Log::Error("preferences: \"" + std::string(ConstantDefine::LevelInfo) + "\": island " +
                   std::to_string(info.level) + " with " + std::to_string(info.star) +
                   " stars is outside the sensible range; using island " + std::to_string(kept.level) +
                   " with " + std::to_string(kept.star));
        info = kept;
    }

    // 3. Skins: the catalogue is built here; ownership comes from the saved ids, and skin 1
    // is always owned (that id is saved with the next unlock).
    skinData.InitSkinInfo(1, "icon_1", -1, -1, false);
    skinData.InitSkinInfo(2, "icon_2", 3, 50, false);
    skinData.InitSkinInfo(3, "icon_3", 6, 100, false);
    skinData.InitSkinInfo(4, "icon_4", 9, 200, false);
    // Must follow the four InitSkinInfo calls: they set isOwner to false and would wipe out
    // ownership applied earlier.
    LoadRecord(ConstantDefine::OwnerSkinData, mOwnerSkinData);
    mOwnerSkinData.AddSkin(1);
    for (int id : mOwnerSkinData.skinIds) skinData.UnlockSkin(id);
    // The full int range is accepted here because the ownership check below decides whether the id
    // is usable.
    curSelectSkinId = LoadInt(ConstantDefine::CurSelectSkinId, 1, INT_MIN, INT_MAX);
    // Only an owned skin is worn: another one stored (a damaged list of owned skins, an edited
    // save) is kept aside and skin 1 worn.
    if (const SkinInfo* worn = skinData.GetSkinInfo(curSelectSkinId); !worn || !worn->isOwner) {
        // The store call only puts the rejected id aside; CurSelectSkinId itself is not rewritten
        // here, just the field.
        KeepUnreadable(
            ConstantDefine::CurSelectSkinId, std::to_string(curSelectSkinId),
            "skin " + std::to_string(curSelectSkinId) + " is not one the player owns; wearing skin 1");
        curSelectSkinId = 1;
    }

    // 4. Welcome back: never on the first day; afterwards once per calendar day on which the
    // window has not been shown yet.
    const std::string today = Calendar::TodayShort();
    // A missing or unreadable flag also gives "yes", so the first run needs no stored value.
    // Writing "no" and today's date at once makes a second start on the same day a returning one
    // with no window due.
    if (LoadString(ConstantDefine::IsNewUser, kYes) == kYes) {
        Log::Info("新用户");
        store.SetString(ConstantDefine::IsNewUser, kNo);
        store.SetString(ConstantDefine::WelcomeBackData, today);
        isShowWelcomeBack = false;
    } else {
        Log::Info("不是新用户");
        // The default is today's date, so a missing or unreadable date shows no window. Any other
        // date than today's does, earlier or later.
        isShowWelcomeBack = LoadString(ConstantDefine::WelcomeBackData, today) != today;
    }

    // 5. Statistics.
    sellTimes = 0;
    totalGameTime = LoadInt(ConstantDefine::TotalGameTimeData, 0, 0, kMaxGameTime);

    // 6. Pets.
    LoadRecord(ConstantDefine::PetData, petData);
    // Levels outside the range are pulled to the nearer end, so 0 or -5 becomes 1. Like the island
    // repairs, this reaches the store only when the pets are next saved.
    for (PetInfo& pet : petData.petInfos) {
        if (pet.level >= 1 && pet.level <= kMaxLevel) continue;
        int kept = std::clamp(pet.level, 1, kMaxLevel);
        Log::Error("preferences: \"" + std::string(ConstantDefine::PetData) + "\": pet " +
                   std::to_string(pet.id) + " has level " + std::to_string(pet.level) + ", outside 1 to " +
                   std::to_string(kMaxLevel) + "; using " + std::to_string(kept));
        pet.level = kept;
    }

    // 7. Island and upgrade levels.
    stageLevel = LoadInt(ConstantDefine::StageLevel, 1, 1, kMaxLevel);
    Car_CapacityLevel_ = LoadInt(ConstantDefine::Car_CapacityLevel, 1, 1, kMaxLevel);
    Car_MoveSpeedLevel_ = LoadInt(ConstantDefine::Car_MoveSpeedLevel, 1, 1, kMaxLevel);
    Trolley_CapacityLevel_ = LoadInt(ConstantDefine::Trolley_CapacityLevel, 1, 1, kMaxLevel);
    Trolley_MoveSpeedLevel_ = LoadInt(ConstantDefine::Trolley_MoveSpeedLevel, 1, 1, kMaxLevel);
    Blade_CountLevel_ = LoadInt(ConstantDefine::Blade_CountLevel, 1, 1, kMaxLevel);
    Blade_RotateSpeedLevel_ = LoadInt(ConstantDefine::Blade_RotateSpeedLevel, 1, 1, kMaxLevel);
    Blade_SizeLevel_ = LoadInt(ConstantDefine::Blade_SizeLevel, 1, 1, kMaxLevel);

    // 8. Building unlocks: a flag is set only by the value 1.
    IsUnlockFarm_ = LoadInt(ConstantDefine::IsUnlockFarm, 0, INT_MIN, INT_MAX) == 1;
    IsUnlockFactory_ = LoadInt(ConstantDefine::IsUnlockFactory, 0, INT_MIN, INT_MAX) == 1;
    IsUnlockShop_ = LoadInt(ConstantDefine::IsUnlockShop, 0, INT_MIN, INT_MAX) == 1;
    IsUnlockTrolley_ = LoadInt(ConstantDefine::IsUnlockTrolley, 0, INT_MIN, INT_MAX) == 1;

    // 9.-11. Currencies and the vibration setting.
    gold_ = LoadGold();
    gem_ = LoadInt(ConstantDefine::Data_gem, 0, 0, kMaxGem);
    // Vibration is on when nothing is stored, but a stored number other than 1 turns it off.
    IsVibrator_ = LoadInt(ConstantDefine::IsVibrator, 1, INT_MIN, INT_MAX) == 1;

    // What could not be read is kept aside and its default in place: the store is sound again
    // and the backup follows it (the kept texts go into it too).
    store.TakeBackup();
}

// Common end of every typed lookup: true only when a value was found. Otherwise the caller uses
// its default, and only an unreadable value, not an absent one, is put aside and counted.
bool UserData::Readable(PrefsStore::Found found, std::string_view key, const std::string& stored,
                        const std::string& why) {
    if (found == PrefsStore::Found::Unreadable) KeepUnreadable(key, stored, why);
    return found == PrefsStore::Found::Value;
}

int UserData::LoadInt(std::string_view key, int defaultValue, int lo, int hi) {
    std::int64_t value = 0;
    std::string stored, why;
    // `stored` and `why` are passed by reference, so Readable sees what FindInt has just written
    // into them.
    if (!Readable(store.FindInt(key, value, &stored, &why), key, stored, why)) return defaultValue;
    // The value is compared as 64 bits before narrowing, so a stored 5000000000 is limited to `hi`
    // instead of wrapping round. The cast loses nothing, as both limits are ints.
    if (value >= lo && value <= hi) return static_cast<int>(value);
    int kept = value < lo ? lo : hi;
    Log::Error("preferences: \"" + std::string(key) + "\" holds " + std::to_string(value) + ", outside " +
               std::to_string(lo) + " to " + std::to_string(hi) + "; using " + std::to_string(kept));
    return kept;
}

std::string UserData::LoadString(std::string_view key, const std::string& defaultValue) {
    std::string value, stored, why;
    if (!Readable(store.FindString(key, value, &stored, &why), key, stored, why)) return defaultValue;
    return value;
}

float UserData::LoadGold() {
    const std::string key(ConstantDefine::Data_gold);
    double value = 0;
    std::string stored, why;
    // 100 is the starting gold, given for an absent amount and for an unreadable one.
    if (!Readable(store.FindFloat(key, value, &stored, &why), key, stored, why)) return 100;
    // Has to come before the range check: NaN fails both comparisons there, and would then be
    // taken for an amount above the maximum.
    if (!std::isfinite(value)) {
        // A lookup that succeeded may leave `stored` empty, so the number itself is then written
        // out as the text to keep.
        KeepUnreadable(key, stored.empty() ? std::to_string(value) : stored, "not a finite amount of gold");
        return 100;
    }
    if (value >= 0 && value <= kMaxGold) return static_cast<float>(value);
    float kept = value < 0 ? 0.0f : kMaxGold;
    Log::Error("preferences: \"" + std::string(key) + "\" holds " + std::to_string(value) +
               ", outside 0 to " + std::to_string(kMaxGold) + "; using " + std::to_string(kept));
    return kept;
}

template <class T>
void UserData::LoadRecord(std::string_view key, T& record) {
    // Starts from an empty record, which is also the result when nothing is stored.
    record = T{};
    std::string text = LoadString(key, "");
    if (text.empty()) return;
    std::string error;
    std::vector<std::string> dropped;
    // Two grades of damage: when parsing fails as a whole, the text is put aside and the key left
    // as it is; when only some entries were dropped, the key is rewritten with those that remain.
    if (!JsonSerializer::FromJson(text, record, &error, &dropped)) {
        KeepUnreadable(key, text, error);
    } else if (!dropped.empty()) {
        // The entries that could be read stay under the key; the whole text goes aside for the
        // rest, in the same write.
        std::string what = dropped.front();
        // With three entries dropped the message names the first "and 2 more entries".
        if (dropped.size() > 1) what += " and " + std::to_string(dropped.size() - 1) + " more entries";
        store.BeginGroup();
        KeepUnreadable(key, text, "left out " + what);
        store.SetString(key, JsonSerializer::ToJson(record));
        store.EndGroup();
    }
}

void UserData::KeepUnreadable(std::string_view key, const std::string& text, const std::string& error) {
    // The text stays in the store beside the key until someone can look at it.
    ++unreadable;
    store.KeepAside(key, text, error);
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
    // Callers change gold_ before coming here, so whoever reacts to the event reads the new
    // amount. The event goes out even if the amount stayed the same.
    store.SetFloat(ConstantDefine::Data_gold, gold_);
    EventManager::Instance().Broadcast(EventDefine::data_goldUpdate, EventArgs::Empty());
}

void UserData::SaveGem() {
    store.SetInt(ConstantDefine::Data_gem, gem_);
    EventManager::Instance().Broadcast(EventDefine::data_gemUpdate, EventArgs::Empty());
}

void UserData::AddGold(float num) {
    float sum = gold_ + num;
    // A sum that is NaN or infinite leaves the gold as it was. A negative `num` stops at 0: 100
    // plus -150 gives 0.
    gold_ = std::isfinite(sum) ? std::clamp(sum, 0.0f, kMaxGold) : gold_;
    SaveGold();
}

void UserData::SubGold(int num) {
    // A price above the balance empties it without telling the caller: 100 minus 150 leaves 0.
    // Code that must refuse a purchase compares the amounts first.
    gold_ = std::max(gold_ - static_cast<float>(num), 0.0f);
    SaveGold();
}

// Opens a group on the store of Instance(), and the destructor closes it when the scope ends,
// early returns included. Keep the object alive across all the changes that belong together.
UserData::SaveTogether::SaveTogether() {
    Instance().store.BeginGroup();
}

UserData::SaveTogether::~SaveTogether() {
    Instance().store.EndGroup();
}

void UserData::AddGem(int num) {
    // Widened to long long before adding, since the int sum could overflow before the clamp saw
    // it.
    gem_ = static_cast<int>(
        std::clamp(static_cast<long long>(gem_) + num, 0LL, static_cast<long long>(kMaxGem)));
    SaveGem();
}

void UserData::SubGem(int num) {
    gem_ = static_cast<int>(
        std::clamp(static_cast<long long>(gem_) - num, 0LL, static_cast<long long>(kMaxGem)));
    SaveGem();
}

// --- upgrades ---

void UserData::UpgradeBlade_CountLevel() {
    // The assignment inside the call gives field and store the same new level. At kMaxLevel the
    // same number is written again. This holds for all the upgrade methods here, and none of them
    // takes payment.
    store.SetInt(ConstantDefine::Blade_CountLevel, Blade_CountLevel_ = NextLevel(Blade_CountLevel_));
}
void UserData::UpgradeBlade_RotateSpeedLevel() {
    store.SetInt(ConstantDefine::Blade_RotateSpeedLevel,
                 Blade_RotateSpeedLevel_ = NextLevel(Blade_RotateSpeedLevel_));
}
void UserData::UpgradeBlade_SizeLevel() {
    store.SetInt(ConstantDefine::Blade_SizeLevel, Blade_SizeLevel_ = NextLevel(Blade_SizeLevel_));
}
void UserData::UpgradeCar_CapacityLevel() {
    store.SetInt(ConstantDefine::Car_CapacityLevel, Car_CapacityLevel_ = NextLevel(Car_CapacityLevel_));
}
void UserData::UpgradeCar_MoveSpeedLevel() {
    store.SetInt(ConstantDefine::Car_MoveSpeedLevel, Car_MoveSpeedLevel_ = NextLevel(Car_MoveSpeedLevel_));
}
void UserData::UpgradeTrolley_CapacityLevel() {
    store.SetInt(ConstantDefine::Trolley_CapacityLevel,
                 Trolley_CapacityLevel_ = NextLevel(Trolley_CapacityLevel_));
}
void UserData::UpgradeTrolley_MoveSpeedLevel() {
    store.SetInt(ConstantDefine::Trolley_MoveSpeedLevel,
                 Trolley_MoveSpeedLevel_ = NextLevel(Trolley_MoveSpeedLevel_));
}

void UserData::AddBladeCountForRun(int levels) {
    // Changes the field alone; nothing is written to the store here.
    Blade_CountLevel_ += levels;
}

// --- islands ---

void UserData::SetSelectLevel(int level) {
    stageLevel = level;
    store.SetInt(ConstantDefine::StageLevel, level);
    // Follows the choice of island, so reaching an island opens its buildings. Going back to a
    // lower one closes none, because UnlockBuilds only ever sets flags.
    UnlockBuilds(level);
}

// Each flag guards its own block, so a building's write and event happen once, not at every island
// change. The flag is set before the broadcast, so a listener already finds the building unlocked.
// Only the farm and the shop have an event.
void UserData::UnlockBuilds(int level) {
    EventManager& events = EventManager::Instance();
    // The farm's threshold is asked for at each call, but a later, higher one can't lock a farm
    // already open.
    if (!IsUnlockFarm_ && level >= RemoteSwitches::UnlockLevelFarm()) {
        IsUnlockFarm_ = true;
        store.SetInt(ConstantDefine::IsUnlockFarm, 1);
        events.Broadcast(EventDefine::data_unlockFarm, EventArgs::Empty());
    }
    if (!IsUnlockFactory_ && level >= ConstantDefine::UnlockLevel_Factory) {
        IsUnlockFactory_ = true;
        store.SetInt(ConstantDefine::IsUnlockFactory, 1);
    }
    if (!IsUnlockShop_ && level >= ConstantDefine::UnlockLevel_Shop) {
        IsUnlockShop_ = true;
        store.SetInt(ConstantDefine::IsUnlockShop, 1);
        events.Broadcast(EventDefine::data_unlockShop, EventArgs::Empty());
    }
    // The trolley comes with island 2.
    if (level > 1 && !IsUnlockTrolley_) {
        IsUnlockTrolley_ = true;
        store.SetInt(ConstantDefine::IsUnlockTrolley, 1);
    }
}

void UserData::SaveLevelData() {
    // All islands share one key, so each save writes the whole list.
    store.SetString(ConstantDefine::LevelInfo, JsonSerializer::ToJson(levelData));
}

void UserData::UpdateLevelInfo(int level, int star) {
    levelData.UpdateLevelInfo(level, star);
    SaveLevelData();
}

void UserData::UpdateStarReward(int level, int star) {
    // Settling goes in steps: a 3-star island first owes 2, after this call with 2 it owes 3, and
    // after a call with 3 it owes 0.
    levelData.UpdateStarReward(level, star);
    SaveLevelData();
}

// --- skins ---

void UserData::UnlockSkinById(int id) {
    // Ownership lives in two places: the id list is what gets saved, the catalogue flag is what
    // GetSkinDataById shows in this run. Updating just one would make them disagree until the next
    // start.
    mOwnerSkinData.AddSkin(id);
    skinData.UnlockSkin(id);
    store.SetString(ConstantDefine::OwnerSkinData, JsonSerializer::ToJson(mOwnerSkinData));
}

void UserData::SelectSkin(int id) {
    // Ownership isn't checked here; if the id isn't owned at the next start, the constructor puts
    // skin 1 on instead.
    curSelectSkinId = id;
    store.SetInt(ConstantDefine::CurSelectSkinId, id);
}

// --- pets ---

void UserData::AddPet(int id) {
    petData.AddPet(id);
    store.SetString(ConstantDefine::PetData, JsonSerializer::ToJson(petData));
}

void UserData::UpgradePet(int id) {
    // For a pet not owned the list stays unchanged and is written again as it was.
    petData.UpgradePet(id);
    store.SetString(ConstantDefine::PetData, JsonSerializer::ToJson(petData));
}

// --- other ---

void UserData::SetWelcomBack() {
    isShowWelcomeBack = false;
    // With today's date stored, another start on the same day won't show the window again.
    store.SetString(ConstantDefine::WelcomeBackData, Calendar::TodayShort());
}

void UserData::SetGameTime(int time) {
    // Adds `time` to the total rather than replacing it: 100 and then 5 gives 105. The sum is
    // formed in long long, then held between 0 and kMaxGameTime.
    totalGameTime = static_cast<int>(
        std::clamp(static_cast<long long>(totalGameTime) + time, 0LL, static_cast<long long>(kMaxGameTime)));
    store.SetInt(ConstantDefine::TotalGameTimeData, totalGameTime);
}

void UserData::SellFruit() {
    // Kept in memory only; the constructor starts it at 0 again.
    sellTimes += 1;
}

void UserData::SetVibrator(bool isOn) {
    IsVibrator_ = isOn;
    store.SetInt(ConstantDefine::IsVibrator, isOn ? 1 : 0);
}

}  // namespace hi
