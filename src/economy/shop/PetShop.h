#pragma once
// The farm's rules: a pet's boost factor and upgrade cost, buying a pet for gems or after a
// video, and raising its level. The farm window shows them; the progress store keeps the pets.

#include <string>

#include "economy/shop/FarmConfigAsset.h"

namespace hi {

namespace PetShop {

// Levels past this show the maximum view; the data itself has no end.
inline constexpr int kMaxLevel = 10;
inline constexpr double kBoostPerLevel = 0.1;
inline constexpr int kFreeGems = 30;

// The pet's level, or 0 when it is not owned.
int LevelOf(int id);
// boostNum[id] + (level - 1) * 0.1 for an owned pet; boostNum[id] for one not owned.
double BoostFactor(const FarmConfigAsset& config, int id);
// The gems the next level costs: 10 x level, or 10 for a pet not owned.
int UpgradeCost(int id);
// A factor as the labels write it: up to 15 significant digits and an "x" ("1.5x").
std::string FactorText(double factor);

// A GEM pet not owned yet, with at least its price in gems: owned at level 1, the price paid
// (in that order). False and nothing changes otherwise.
bool BuyWithGems(const FarmConfigAsset& config, int id);
// A pet earned by a video: owned at level 1 unless it is already.
void GrantPet(int id);
// The next level for its cost in gems; false and nothing changes when gems are short.
bool UpgradeWithGems(int id);

}  // namespace PetShop

}  // namespace hi
