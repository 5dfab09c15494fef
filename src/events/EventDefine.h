#pragma once
// Identifiers of the game's event bus. Prefixes: UI_ requests raised by windows, data_ changes
// of saved data, Level_ field events, booster booster events.

namespace hi {

enum class EventDefine : int {
    GameStart = 0,
    StartKnock = 1,
    GameOver = 2,
    Level_unlockStar = 3,
    Level_CollectFull = 4,
    UI_upgrade_addCountBlade = 5,
    UI_upgrade_rotateSpeed = 6,
    UI_upgrade_size = 7,
    UI_UpgradeCar_Capacity = 8,
    UI_UpgradeCar_MeveSpeed = 9,
    UI_UpgradeTrolley_Capacity = 10,
    UI_UpgradeTrolley_MeveSpeed = 11,
    UI_ChangeLevel = 12,
    UI_SelectSkin = 13,
    UI_ClickPet = 14,
    data_goldUpdate = 15,
    data_gemUpdate = 16,
    data_starChange = 17,
    data_unlockPet = 18,
    data_unlockShop = 19,
    data_unlockFarm = 20,
    booster_Show = 21,
    booster_Compelet = 22,
    boosterBtn_ShowEvent = 23,
};

inline constexpr int kEventDefineCount = 24;

}  // namespace hi
