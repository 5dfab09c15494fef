#include "economy/buildings/UpgradeShop.h"

#include "core/ConfigManager.h"
#include "core/ConstantDefine.h"
#include "core/EventManager.h"
#include "core/UserData.h"

namespace hi {

int UpgradeShop::Level(int index) {
    const UserData& data = UserData::Instance();
    switch (index) {
        case 0:
            return data.Blade_CountLevel();
        case 1:
            return data.Blade_RotateSpeedLevel();
        case 2:
            return data.Blade_SizeLevel();
        case 3:
            return data.Car_CapacityLevel();
        case 4:
            return data.Car_MoveSpeedLevel();
        case 5:
            return data.Trolley_CapacityLevel();
        case 6:
            return data.Trolley_MoveSpeedLevel();
        default:
            return 1;
    }
}

int UpgradeShop::GetCost(int index, int level) {
    const ConfigItem& row = ConfigManager::Instance().GetUpgradeConfigs(level);
    switch (index) {
        case 0:
            return level >= kMaxLevel ? -1 : row.sawBlades;
        case 1:
            return row.rotateSpeed;
        case 2:
            return row.sawSize;
        case 3:
        case 5:
            // The trolley is priced from the car's columns.
            return level >= kMaxLevel ? -1 : row.carCapacity;
        case 4:
        case 6:
            return row.carSpeed;
        default:
            return 100 * level;
    }
}

bool UpgradeShop::CanAfford(int price) {
    return price >= 0 && UserData::Instance().gold() >= static_cast<float>(price);
}

bool UpgradeShop::BuyWithGold(int index, int price) {
    if (!CanAfford(price)) return false;
    // The gold broadcast comes first: rows refresh with the old level, then the new.
    const UserData::SaveTogether together;
    UserData::Instance().SubGold(price);
    goldSpent += static_cast<float>(price);
    DoUpgrade(index);
    return true;
}

void UpgradeShop::DoUpgrade(int index) {
    UserData& data = UserData::Instance();
    EventDefine event;
    switch (index) {
        case 0:
            data.UpgradeBlade_CountLevel();
            event = EventDefine::UI_upgrade_addCountBlade;
            break;
        case 1:
            data.UpgradeBlade_RotateSpeedLevel();
            event = EventDefine::UI_upgrade_rotateSpeed;
            break;
        case 2:
            data.UpgradeBlade_SizeLevel();
            event = EventDefine::UI_upgrade_size;
            break;
        case 3:
            data.UpgradeCar_CapacityLevel();
            event = EventDefine::UI_UpgradeCar_Capacity;
            break;
        case 4:
            data.UpgradeCar_MoveSpeedLevel();
            event = EventDefine::UI_UpgradeCar_MeveSpeed;
            break;
        case 5:
            data.UpgradeTrolley_CapacityLevel();
            event = EventDefine::UI_UpgradeTrolley_Capacity;
            break;
        case 6:
            data.UpgradeTrolley_MoveSpeedLevel();
            event = EventDefine::UI_UpgradeTrolley_MeveSpeed;
            break;
        default:
            return;
    }
    EventManager::Instance().Broadcast(event, EventArgs::Empty());
}

std::string_view UpgradeShop::Placement(int index) {
    if (index < 0 || index >= kKinds) return {};
    return ConstantDefine::Upgrade_Placements[static_cast<std::size_t>(index)];
}

float UpgradeShop::SliderValue(int level) {
    int x = level - 1;
    if (level >= 12 && (level - 1) % 10 != 0) x = (level - 1) % 10;
    return static_cast<float>(x) / 10.0f;
}

}  // namespace hi
