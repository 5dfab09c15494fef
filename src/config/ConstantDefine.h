#pragma once
// Shared constants: building unlock islands, storage keys and the placement names of rewarded
// videos (an upgrade's placement sits in the upgrade's row). Keys and placements must stay byte
// for byte as they are, so that saved progress and the ad account's placements keep matching.

#include <string_view>

namespace hi {

struct ConstantDefine {
    // Islands at which buildings unlock.
    static constexpr int UnlockLevel_Farm = 20;
    static constexpr int UnlockLevel_Farm_ABTest = 4;
    static constexpr int UnlockLevel_Factory = 25;
    static constexpr int UnlockLevel_Shop = 3;

    // Preference store keys.
    static constexpr std::string_view StageLevel = "StageLevel";
    static constexpr std::string_view LevelInfo = "LevelInfo";
    static constexpr std::string_view OwnerSkinData = "OwnerSkinData";
    static constexpr std::string_view CurSelectSkinId = "CurSelectSkinId";
    static constexpr std::string_view PetData = "PetData";
    static constexpr std::string_view Blade_CountLevel = "Blade_CountLevel";
    static constexpr std::string_view Blade_RotateSpeedLevel = "Blade_RotateSpeedLevel";
    static constexpr std::string_view Blade_SizeLevel = "Blade_SizeLevel";
    static constexpr std::string_view Data_gold = "Data_gold";
    static constexpr std::string_view Data_gem = "Data_gem";
    static constexpr std::string_view Car_CapacityLevel = "Car_CapacityLevel";
    static constexpr std::string_view Car_MoveSpeedLevel = "Car_MoveSpeedLevel";
    static constexpr std::string_view Trolley_CapacityLevel = "Trolley_CapacityLevel";
    static constexpr std::string_view Trolley_MoveSpeedLevel = "Trolley_MoveSpeedLevel";
    static constexpr std::string_view IsUnlockFarm = "IsUnlockFarm";
    static constexpr std::string_view IsUnlockFactory = "IsUnlockFactory";
    static constexpr std::string_view IsUnlockShop = "IsUnlockShop";
    static constexpr std::string_view IsUnlockTrolley = "IsUnlockTrolley";
    static constexpr std::string_view IsNewUser = "IsNewUser";
    static constexpr std::string_view WelcomeBackData = "WelcomeBackData";
    static constexpr std::string_view TotalGameTimeData = "TotalGameTimeData";
    static constexpr std::string_view IsVibrator = "IsVibrator";

    // Rewarded-video placements. Skin_Unlock is sent as "Skin_Unlock_" + skin id.
    static constexpr std::string_view Welcome_Back = "Welcome_Back";
    static constexpr std::string_view Sell_Booster = "Sell_Booster";
    static constexpr std::string_view Skin_Unlock = "Skin_Unlock";
    static constexpr std::string_view Extra_Gold = "Extra_Gold";
    static constexpr std::string_view Extra_Gem = "Extra_Gem";
    static constexpr std::string_view Infinite_Capacity = "Infinite_Capacity";
    static constexpr std::string_view Infinite_Damage = "Infinite_Damage";
    static constexpr std::string_view Trolley_RV = "Trolley_RV";
    static constexpr std::string_view Star_RewardGold = "Star_RewardGold";
    static constexpr std::string_view Star_RewardGem = "Star_RewardGem";
    static constexpr std::string_view Farm_UnlockPet = "Farm_UnlockPet";
    static constexpr std::string_view Farm_Extra_Gem = "Farm_Extra_Gem";
    static constexpr std::string_view Farm_UpgradePet = "Farm_UpgradePet";
};

}  // namespace hi
