#pragma once
// The result of one island. A record exists only once the island has earned a star.

#include "platform/json/JsonFieldVisitor.h"

namespace hi {

struct LevelInfo {
    int level = 0;         // island number, 1-based
    int star = 0;          // stars earned, 1 to 3
    int isRewardGold = 0;  // 1 once the 2-star gold reward has been paid or declined
    int isRewardGem = 0;   // 1 once the 3-star gem reward has been paid or declined

    // Saved field names; their order is the order in the stored JSON.
    void Fields(JsonFieldVisitor& v) {
        v.Field("level", level);
        v.Field("star", star);
        v.Field("isRewardGold", isRewardGold);
        v.Field("isRewardGem", isRewardGem);
    }
    bool operator==(const LevelInfo&) const = default;
};

}  // namespace hi
