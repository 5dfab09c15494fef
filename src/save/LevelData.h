#pragma once
// The player's island results, saved as JSON under "LevelInfo".

#include <vector>

#include "save/LevelInfo.h"

namespace hi {

class LevelData {
public:
    // In the order in which the islands first earned a star.
    std::vector<LevelInfo> levelInfos;

    // Records the island's star count; a lower count than the one stored changes nothing.
    void UpdateLevelInfo(int level, int star);
    // Marks the reward of `star` stars (2: gold, 3: gems) as settled (paid or declined);
    // nothing for an island without a record or another star count.
    void UpdateStarReward(int level, int star);
    // The star count (2 or 3) whose reward the island has earned and not yet settled, the
    // gold of two stars before the gems of three; 0 when none is owed.
    int OwedStarReward(int level) const;
    // The first record of `level`, or nullptr.
    LevelInfo* GetLevelInfo(int level);
    const LevelInfo* GetLevelInfo(int level) const;
    // The highest island with at least one star, and at least 1.
    int GetUnlockMaxLevel() const;

    void Fields(JsonFieldVisitor& v) { v.Field("levelInfos", levelInfos); }
    bool operator==(const LevelData&) const = default;
};

}  // namespace hi
