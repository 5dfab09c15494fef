#pragma once
// The numbers the car's speeds, its and the trolley's loads and the yard's layout are made of.
// Components read them here, so that a balance change is made in one place; the content tools
// keep their own copy of the start position and the layers (tools/islands/content_common.py),
// which a test holds to these.

#include <algorithm>

#include "platform/scene/Math.h"

namespace hi {

// The physics layers the content puts its objects on (plain layer numbers, 0..31).
enum class PhysicsLayer : int {
    Ground = 0,      // the ground and the walls
    CarBody = 3,     // the car's body
    Blade = 6,       // the blades
    Drop = 8,        // the drops cut plants leave
    BuildZone = 9,   // the building zones
    Plant = 10,      // the plants
    Collector = 11,  // the car's collector
};

// The layer number an object carries for `layer`.
constexpr int LayerNumber(PhysicsLayer layer) {
    return static_cast<int>(layer);
}

struct Balance {
    // The car's driving speed: 300 and 10 more per speed level, at most 600.
    static constexpr float kMoveSpeedBase = 300.0f;
    static constexpr float kMoveSpeedPerLevel = 10.0f;
    static constexpr float kMoveSpeedMax = 600.0f;
    static float MoveSpeed(int carSpeedLevel) {
        return std::min(kMoveSpeedBase + kMoveSpeedPerLevel * static_cast<float>(carSpeedLevel),
                        kMoveSpeedMax);
    }
    // The car-speed level at which the driving speed reaches its maximum (30).
    static constexpr int kMoveSpeedTopLevel =
        static_cast<int>((kMoveSpeedMax - kMoveSpeedBase) / kMoveSpeedPerLevel);

    // The level from which blade count and both capacities are at their maximum (and stay so
    // above it, where a strengthening block can carry blade count).
    static constexpr int kUpgradeMaxLevel = 11;

    // The car's speed while it harvests: 150 with every blade upgrade at level 1, more per blade
    // count, spin and size level above 1, less per island above the first and per plant kind
    // above the first; never under 50 and never over the driving speed.
    static constexpr float kHarvestSpeedBase = 150.0f;
    static constexpr float kHarvestSpeedPerBladeCount = 15.0f;
    static constexpr float kHarvestSpeedPerBladeSpin = 35.0f;
    static constexpr float kHarvestSpeedPerBladeSize = 35.0f;
    static constexpr float kHarvestSpeedLessPerIsland = 80.0f;
    static constexpr float kHarvestSpeedLessPerKind = 80.0f;
    static constexpr float kHarvestSpeedMin = 50.0f;
    static float HarvestSpeed(int bladeCountLevel, int bladeSpinLevel, int bladeSizeLevel, int island,
                              int kind, float moveSpeed) {
        float base = kHarvestSpeedBase +
                     kHarvestSpeedPerBladeCount * static_cast<float>(bladeCountLevel - 1) +
                     kHarvestSpeedPerBladeSpin * static_cast<float>(bladeSpinLevel - 1) +
                     kHarvestSpeedPerBladeSize * static_cast<float>(bladeSizeLevel - 1);
        float v = base - kHarvestSpeedLessPerIsland * static_cast<float>(island - 1) -
                  kHarvestSpeedLessPerKind * static_cast<float>(kind - 1);
        v = std::max(v, kHarvestSpeedMin);
        return std::min(v, moveSpeed);
    }

    // Drops the car carries: 30 per capacity level and 60 more.
    static constexpr int kCarCapacityPerLevel = 30;
    static constexpr int kCarCapacityBase = 60;
    static constexpr int CarCapacity(int level) { return level * kCarCapacityPerLevel + kCarCapacityBase; }

    // Drops the trolley carries: 30 per capacity level and 20 more.
    static constexpr int kTrolleyCapacityPerLevel = 30;
    static constexpr int kTrolleyCapacityBase = 20;
    static constexpr int TrolleyCapacity(int level) {
        return level * kTrolleyCapacityPerLevel + kTrolleyCapacityBase;
    }

    // The blades' spin in degrees a second: 250 and 20 more per spin level.
    static constexpr float kBladeSpinBase = 250.0f;
    static constexpr float kBladeSpinPerLevel = 20.0f;
    static float BladeSpin(int spinLevel) {
        return kBladeSpinBase + kBladeSpinPerLevel * static_cast<float>(spinLevel);
    }

    // Gold a sold drop pays on `island` before a sell booster: 2, and 0.3 more per island
    // above the first (in single precision, as it has always been computed).
    static float DropGold(int island) {
        float level = static_cast<float>(island - 1);
        return (level * 0.15f) * 2.0f + 2.0f;
    }

    // Seconds of the trolley's trip at trolley speed `speedLevel`: 15 at level 1, shorter with
    // each level, never under 3.
    static float TrolleyTrip(int speedLevel) {
        return std::max(30.0f / (static_cast<float>(speedLevel - 1) * 0.6f + 2.0f), 3.0f);
    }

    // Gems of a pet's next level when it stands at `level` (0 when not owned): 10 a level.
    static constexpr int PetUpgradeGems(int level) { return level > 0 ? 10 * level : 10; }

    // Where the car stands when an island begins: in the home yard, in front of the buildings.
    static constexpr float kCarStartX = 0.0f;
    static constexpr float kCarStartY = 0.0f;
    static constexpr float kCarStartZ = 16.5f;
    static Vec3 CarStart() { return Vec3(kCarStartX, kCarStartY, kCarStartZ); }
};

}  // namespace hi
