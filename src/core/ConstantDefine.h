#pragma once
// Shared constants: physics layers, building unlock islands, storage keys and the placement
// names of rewarded videos. Keys and placements must stay byte for byte as they are, so that
// saved progress and the ad account's placements keep matching.

#include <array>
#include <string>

namespace hi {

struct ConstantDefine {
    // Physics layers (plain layer numbers, compared for equality).
    static inline int Build = 9;
    static inline int FruitDrop = 8;
    static inline int Saw = 6;

    // Islands at which buildings unlock.
    static inline int UnlockLevel_Farm = 20;
    static inline int UnlockLevel_Farm_ABTest = 4;
    static inline int UnlockLevel_Factory = 25;
    static inline int UnlockLevel_Shop = 3;

    // Preference store keys.
    static inline std::string StageLevel = "StageLevel";
    static inline std::string LevelInfo = "LevelInfo";
    static inline std::string OwnerSkinData = "OwnerSkinData";
    static inline std::string CurSelectSkinId = "CurSelectSkinId";
    static inline std::string PetData = "PetData";
    static inline std::string Blade_CountLevel = "Blade_CountLevel";
    static inline std::string Blade_RotateSpeedLevel = "Blade_RotateSpeedLevel";
    static inline std::string Blade_SizeLevel = "Blade_SizeLevel";
    static inline std::string Data_gold = "Data_gold";
    static inline std::string Data_gem = "Data_gem";
    static inline std::string Car_CapacityLevel = "Car_CapacityLevel";
    static inline std::string Car_MoveSpeedLevel = "Car_MoveSpeedLevel";
    static inline std::string Trolley_CapacityLevel = "Trolley_CapacityLevel";
    static inline std::string Trolley_MoveSpeedLevel = "Trolley_MoveSpeedLevel";
    static inline std::string IsUnlockFarm = "IsUnlockFarm";
    static inline std::string IsUnlockFactory = "IsUnlockFactory";
    static inline std::string IsUnlockShop = "IsUnlockShop";
    static inline std::string IsUnlockTrolley = "IsUnlockTrolley";
    static inline std::string IsNewUser = "IsNewUser";
    static inline std::string WelcomeBackData = "WelcomeBackData";
    static inline std::string TotalGameTimeData = "TotalGameTimeData";
    static inline std::string IsVibrator = "IsVibrator";

    // Rewarded-video placements. Skin_Unlock is sent as "Skin_Unlock_" + skin id.
    static inline std::string Welcome_Back = "Welcome_Back";
    static inline std::string Sell_Booster = "Sell_Booster";
    static inline std::string Skin_Unlock = "Skin_Unlock";
    static inline std::string Extra_Gold = "Extra_Gold";
    static inline std::string Extra_Gem = "Extra_Gem";
    static inline std::string Infinite_Capacity = "Infinite_Capacity";
    static inline std::string Infinite_Damage = "Infinite_Damage";
    static inline std::string Trolley_RV = "Trolley_RV";
    static inline std::string Star_RewardGold = "Star_RewardGold";
    static inline std::string Star_RewardGem = "Star_RewardGem";
    static inline std::string Farm_UnlockPet = "Farm_UnlockPet";
    static inline std::string Farm_Extra_Gem = "Farm_Extra_Gem";
    static inline std::string Farm_UpgradePet = "Farm_UpgradePet";

    // Placements of the seven upgrade rows, in the order of the upgrade kinds.
    static inline std::array<std::string, 7> Upgrade_Placements = {
        "upgrade_addCountBlade",   "upgrade_rotateSpeed",  "upgrade_size",
        "UpgradeCar_Capacity",     "UpgradeCar_MeveSpeed", "UpgradeTrolley_Capacity",
        "UpgradeTrolley_MeveSpeed"};
};

}  // namespace hi
