#pragma once
// The player's progress: gold, gems, island, upgrades, building unlocks, island results,
// skins, pets, the welcome-back flag, play statistics and the vibration setting.
//
// The only writer of saved state. Built on first use from the preference store; every change
// is written through at once under the keys of ConstantDefine, and changes of gold, gems and
// building unlocks are broadcast (data_goldUpdate, data_gemUpdate, data_unlockFarm,
// data_unlockShop). Other code reads the values through the getters and changes them only
// through the operations; tests swap in an instance of their own (tests/support/ScopedUserData.h).
//
//   UserData& data = UserData::Instance();
//   if (data.gold() >= price) data.SubGold(price);

#include <memory>
#include <string>
#include <string_view>
#include "events/Singleton.h"

#include "platform/prefs/PrefsStore.h"
#include "save/LevelData.h"
#include "save/OwnerSkinData.h"
#include "save/PetData.h"
#include "save/SkinData.h"

namespace hi {

class UserData final : public SingletonBase<UserData> {
public:
    // Instance() builds it on first use over the program's store (PrefsStore::Shared); without
    // one (runs that set up no data directory) over a store in memory.

    // Loads the progress saved in `store`, which must outlive this object. The game uses
    // Instance; tests build their own over a store of their own.
    explicit UserData(PrefsStore& store);
    ~UserData();
    // Over the program's store: what Instance() builds.
    UserData();
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;
    // Tests only: runs the game on `next` from here on and hands back the instance it ran on.
    static std::unique_ptr<UserData> SwapInstanceForTest(std::unique_ptr<UserData> next) {
        return SwapInstance(std::move(next));
    }

    // Sensible ranges of the saved numbers. Stored values outside them are clamped (with a
    // log line) when loading, and the operations saturate there instead of overflowing.
    static constexpr int kMaxLevel = 1000;  // upgrade, pet and island levels
    static constexpr int kMaxGameTime = 1000000000;
    static constexpr int kMaxGem = 1000000000;
    static constexpr float kMaxGold = 1e12f;

    // Stored values that could not be read at load (kept aside under KEY.unreadable).
    int UnreadableCount() const { return unreadable; }

    // --- saved values, changed only through the operations below ---
    float gold() const { return gold_; }
    int gem() const { return gem_; }
    int Blade_CountLevel() const { return Blade_CountLevel_; }
    int Blade_RotateSpeedLevel() const { return Blade_RotateSpeedLevel_; }
    int Blade_SizeLevel() const { return Blade_SizeLevel_; }
    int Car_CapacityLevel() const { return Car_CapacityLevel_; }
    int Car_MoveSpeedLevel() const { return Car_MoveSpeedLevel_; }
    int Trolley_CapacityLevel() const { return Trolley_CapacityLevel_; }
    int Trolley_MoveSpeedLevel() const { return Trolley_MoveSpeedLevel_; }
    bool IsUnlockFarm() const { return IsUnlockFarm_; }
    bool IsUnlockFactory() const { return IsUnlockFactory_; }
    bool IsUnlockShop() const { return IsUnlockShop_; }
    bool IsUnlockTrolley() const { return IsUnlockTrolley_; }
    bool IsVibrator() const { return IsVibrator_; }

    // --- properties ---
    int StageLevel() const { return stageLevel; }
    const LevelData& mLevelData() const { return levelData; }
    const SkinData& mSkinData() const { return skinData; }
    const PetData& mPetData() const { return petData; }
    int CurSelectSkinId() const { return curSelectSkinId; }
    // The welcome-back window should open; decided once, at construction.
    bool IsShowWelcomeBack() const { return isShowWelcomeBack; }
    // Unloads at the sell building during this run (not saved).
    int SellTimes() const { return sellTimes; }
    // Accumulated play time in seconds.
    int TotalGameTime() const { return totalGameTime; }

    // --- records; nullptr when absent ---
    const LevelInfo* GetLevelInfo(int level) const;
    int GetUnlockMaxLevel() const;
    const SkinInfo* GetSkinDataById(int id) const;
    const PetInfo* GetPetInfo(int id) const;

    // --- gold and gems; each saves and broadcasts ---
    void AddGold(float num);
    // Floors at 0; callers check the price is affordable first.
    void SubGold(int num);
    void AddGem(int num);
    void SubGem(int num);

    // While one lives, the progress saved reaches the store in one write: a purchase's price
    // and what it bought are kept together or not at all, whenever the game is killed.
    class SaveTogether {
    public:
        SaveTogether();
        ~SaveTogether();
        SaveTogether(const SaveTogether&) = delete;
        SaveTogether& operator=(const SaveTogether&) = delete;
    };

    // --- upgrades: +1 level (up to kMaxLevel), saved; no broadcast ---
    void UpgradeBlade_CountLevel();
    void UpgradeBlade_RotateSpeedLevel();
    void UpgradeBlade_SizeLevel();
    void UpgradeCar_CapacityLevel();
    void UpgradeCar_MoveSpeedLevel();
    void UpgradeTrolley_CapacityLevel();
    void UpgradeTrolley_MoveSpeedLevel();

    // A strengthening block's gift: `levels` more blade-count levels for the rest of the run,
    // not saved, so that the next start has the bought level again.
    void AddBladeCountForRun(int levels);

    // --- islands ---
    // Travels to `level` and applies the building unlocks it reaches (never revoked).
    void SetSelectLevel(int level);
    void UpdateLevelInfo(int level, int star);
    // Marks the star reward as settled; the reward's payment goes with it (SaveTogether).
    void UpdateStarReward(int level, int star);

    // --- skins ---
    void UnlockSkinById(int id);
    // Does not check ownership; callers broadcast UI_SelectSkin.
    void SelectSkin(int id);

    // --- pets ---
    void AddPet(int id);
    // Saves even when the pet is not owned.
    void UpgradePet(int id);

    // --- other ---
    // The welcome-back gift was paid: clears the flag and remembers today (with the gift's
    // gold in one SaveTogether, so an ended run never loses it).
    void SetWelcomBack();
    void SetGameTime(int time);
    void SellFruit();
    void SetVibrator(bool isOn);

private:
    // Reads the JSON record under `key` into `record`; unreadable text is kept under
    // key + ".unreadable" and the record stays empty.
    template <class T>
    void LoadRecord(std::string_view key, T& record);
    void KeepUnreadable(std::string_view keyName, const std::string& text, const std::string& error);
    // A stored integer clamped into [lo, hi]; `defaultValue` when absent or unreadable.
    // True when a store lookup found a value; an unreadable one is kept aside first.
    bool Readable(PrefsStore::Found found, std::string_view key, const std::string& stored,
                  const std::string& why);
    int LoadInt(std::string_view key, int defaultValue, int lo, int hi);
    std::string LoadString(std::string_view key, const std::string& defaultValue);
    float LoadGold();
    void SaveGold();
    void SaveGem();
    void SaveLevelData();
    void UnlockBuilds(int level);

    PrefsStore& store;
    float gold_ = 100;
    int gem_ = 0;
    int Blade_CountLevel_ = 1;
    int Blade_RotateSpeedLevel_ = 1;
    int Blade_SizeLevel_ = 1;
    int Car_CapacityLevel_ = 1;
    int Car_MoveSpeedLevel_ = 1;
    int Trolley_CapacityLevel_ = 1;
    int Trolley_MoveSpeedLevel_ = 1;
    bool IsUnlockFarm_ = false;
    bool IsUnlockFactory_ = false;
    bool IsUnlockShop_ = false;
    bool IsUnlockTrolley_ = false;
    bool IsVibrator_ = true;
    int stageLevel = 1;
    LevelData levelData;
    SkinData skinData;
    OwnerSkinData mOwnerSkinData;
    PetData petData;
    int curSelectSkinId = 1;
    bool isShowWelcomeBack = false;
    int sellTimes = 0;
    int totalGameTime = 0;
    int unreadable = 0;
};

}  // namespace hi
