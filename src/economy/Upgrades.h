#pragma once
// The seven upgrades, one row each: everything the game knows about an upgrade besides its
// saved level (which UserData keeps) and its prices (the configuration table's rows). The shop,
// the upgrade window's rows, the first-run guide, the autopilot's buying rule and the car and
// trolley that apply a level all read these rows.
//
//   const UpgradeRow& row = UpgradeRowOf(Upgrade::CarSpeed);
//   int level = (UserData::Instance().*row.level)();
//   for (const UpgradeRow& r : kUpgradeRows) ...   // in the upgrade window's row order

#include <array>
#include <string_view>

#include "config/ConfigItem.h"
#include "config/ConstantDefine.h"
#include "economy/Balance.h"
#include "events/EventDefine.h"
#include "save/UserData.h"

namespace hi {

// In the upgrade window's row order; the value is the row's number in the scene ("index") and
// in the state report's level list.
enum class Upgrade : int {
    BladeCount = 0,
    BladeSpin = 1,
    BladeSize = 2,
    CarCapacity = 3,
    CarSpeed = 4,
    TrolleyCapacity = 5,
    TrolleySpeed = 6,
};

// What an upgrade improves; also the upgrade window's tab it sits on, in tab order.
enum class UpgradePart : int { Blades = 0, Car = 1, Trolley = 2 };

// What one more level changes.
enum class UpgradeGain {
    Count,    // one more blade on the car
    Cutting,  // the blades cut faster, so the car harvests faster
    Load,     // more drops carried
    Speed,    // faster driving (the car) or a shorter trip (the trolley)
};

struct UpgradeRow {
    Upgrade kind;
    UpgradePart part;
    UpgradeGain gain;
    std::string_view key;        // the saved level's storage key
    EventDefine event;           // announced when a level is gained
    std::string_view placement;  // the rewarded video that gives a level
    int ConfigItem::*price;      // the configuration table's price column
    int cap;                     // from this level on there is nothing to buy; 0: no maximum
    int (UserData::*level)() const;
    void (UserData::*raise)();
};

// Placements and events are byte for byte what the ad account and the logs have always seen;
// the trolley is priced from the car's columns.
inline constexpr std::array<UpgradeRow, 7> kUpgradeRows = {{
    {Upgrade::BladeCount, UpgradePart::Blades, UpgradeGain::Count, ConstantDefine::Blade_CountLevel,
     EventDefine::UI_upgrade_addCountBlade, "upgrade_addCountBlade", &ConfigItem::sawBlades,
     Balance::kUpgradeMaxLevel, &UserData::Blade_CountLevel, &UserData::UpgradeBlade_CountLevel},
    {Upgrade::BladeSpin, UpgradePart::Blades, UpgradeGain::Cutting, ConstantDefine::Blade_RotateSpeedLevel,
     EventDefine::UI_upgrade_rotateSpeed, "upgrade_rotateSpeed", &ConfigItem::rotateSpeed, 0,
     &UserData::Blade_RotateSpeedLevel, &UserData::UpgradeBlade_RotateSpeedLevel},
    {Upgrade::BladeSize, UpgradePart::Blades, UpgradeGain::Cutting, ConstantDefine::Blade_SizeLevel,
     EventDefine::UI_upgrade_size, "upgrade_size", &ConfigItem::sawSize, 0, &UserData::Blade_SizeLevel,
     &UserData::UpgradeBlade_SizeLevel},
    {Upgrade::CarCapacity, UpgradePart::Car, UpgradeGain::Load, ConstantDefine::Car_CapacityLevel,
     EventDefine::UI_UpgradeCar_Capacity, "UpgradeCar_Capacity", &ConfigItem::carCapacity,
     Balance::kUpgradeMaxLevel, &UserData::Car_CapacityLevel, &UserData::UpgradeCar_CapacityLevel},
    {Upgrade::CarSpeed, UpgradePart::Car, UpgradeGain::Speed, ConstantDefine::Car_MoveSpeedLevel,
     EventDefine::UI_UpgradeCar_MeveSpeed, "UpgradeCar_MeveSpeed", &ConfigItem::carSpeed, 0,
     &UserData::Car_MoveSpeedLevel, &UserData::UpgradeCar_MoveSpeedLevel},
    {Upgrade::TrolleyCapacity, UpgradePart::Trolley, UpgradeGain::Load, ConstantDefine::Trolley_CapacityLevel,
     EventDefine::UI_UpgradeTrolley_Capacity, "UpgradeTrolley_Capacity", &ConfigItem::carCapacity,
     Balance::kUpgradeMaxLevel, &UserData::Trolley_CapacityLevel, &UserData::UpgradeTrolley_CapacityLevel},
    {Upgrade::TrolleySpeed, UpgradePart::Trolley, UpgradeGain::Speed, ConstantDefine::Trolley_MoveSpeedLevel,
     EventDefine::UI_UpgradeTrolley_MeveSpeed, "UpgradeTrolley_MeveSpeed", &ConfigItem::carSpeed, 0,
     &UserData::Trolley_MoveSpeedLevel, &UserData::UpgradeTrolley_MoveSpeedLevel},
}};

constexpr bool RowsInEnumOrder() {
    for (std::size_t i = 0; i < kUpgradeRows.size(); ++i)
        if (static_cast<std::size_t>(kUpgradeRows[i].kind) != i) return false;
    return true;
}
static_assert(RowsInEnumOrder(), "kUpgradeRows holds one row per upgrade, in the enum's order");

// The row of `kind`; nullptr for a value that names no upgrade (a content row with a wrong index).
constexpr const UpgradeRow* FindUpgradeRow(Upgrade kind) {
    const auto i = static_cast<std::size_t>(kind);
    return i < kUpgradeRows.size() ? &kUpgradeRows[i] : nullptr;
}
constexpr const UpgradeRow& UpgradeRowOf(Upgrade kind) {
    return kUpgradeRows[static_cast<std::size_t>(kind)];
}

// Whether a level changes how fast the car drives or harvests: every blade upgrade enters the
// harvest speed, and the car's own speed both.
constexpr bool ChangesCarSpeed(const UpgradeRow& row) {
    return row.part == UpgradePart::Blades ||
           (row.part == UpgradePart::Car && row.gain == UpgradeGain::Speed);
}

}  // namespace hi
