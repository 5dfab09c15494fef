#include "save/LevelData.h"

#include <algorithm>

namespace hi {

void LevelData::UpdateLevelInfo(int level, int star) {
    LevelInfo* info = GetLevelInfo(level);
    if (!info) {
        levelInfos.push_back(LevelInfo{});
        info = &levelInfos.back();
    }
    // An island keeps the best count it ever reached: its field starts full again after a
    // restart or a trip, and cutting it anew must not take back stars already won.
    info->level = level;
    info->star = std::max(info->star, star);
}

void LevelData::UpdateStarReward(int level, int star) {
    LevelInfo* info = GetLevelInfo(level);
    if (!info) return;
    if (star == 3)
        info->isRewardGem = 1;
    else if (star == 2)
        info->isRewardGold = 1;
}

int LevelData::OwedStarReward(int level) const {
    const LevelInfo* info = GetLevelInfo(level);
    if (!info) return 0;
    if (info->star >= 2 && info->isRewardGold != 1) return 2;
    if (info->star >= 3 && info->isRewardGem != 1) return 3;
    return 0;
}

LevelInfo* LevelData::GetLevelInfo(int level) {
    auto it = std::find_if(levelInfos.begin(), levelInfos.end(),
                           [&](const LevelInfo& i) { return i.level == level; });
    return it == levelInfos.end() ? nullptr : &*it;
}

const LevelInfo* LevelData::GetLevelInfo(int level) const {
    return const_cast<LevelData*>(this)->GetLevelInfo(level);
}

int LevelData::GetUnlockMaxLevel() const {
    int result = 1;
    for (const LevelInfo& info : levelInfos)
        if (info.star > 0) result = std::max(result, info.level);
    return result;
}

}  // namespace hi
