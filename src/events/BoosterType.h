#pragma once

namespace hi {

// The five timed boosters; values are stored and sent on the event bus.
enum class BoosterType : int {
    SellBooster = 0,
    InfiniteCapacity = 1,
    ExtraGold = 2,
    InfiniteDamage = 3,
    ExtraGem = 4,
};

}  // namespace hi
