#pragma once
// What the HUD's and windows' rewards pay. The windows show and grant these amounts; the
// rules live here so that every window pays the same.

namespace hi {

struct Rewards {
    // A watched video multiplies the star reward and the welcome-back gift.
    static constexpr int kVideoMultiplier = 3;
    // Gems of the three-star reward without the video.
    static constexpr int kStarGems = 5;
    // Gems of the extra-gem offer.
    static constexpr int kExtraGems = 20;
    // Gold of the welcome-back gift before the player's progress counts.
    static constexpr int kWelcomeBackBaseGold = 1000;

    // Gold of the two-star reward on `island`: 500 on island 1, 100 more per island.
    static int StarGold(int island) { return 100 * island + 400; }
    // Gold of the extra-gold offer for a player whose best starred island is `maxLevel`.
    static int ExtraGold(int maxLevel) { return 300 * maxLevel + 700; }
    // The welcome-back gift grown from `gold` by the best starred island: 10 % per island,
    // in single precision and truncated, as the gift has always been computed.
    static int WelcomeBackGold(int gold, int maxLevel) {
        return static_cast<int>(static_cast<float>(gold) * (static_cast<float>(maxLevel) * 0.1f + 1.0f));
    }
};

}  // namespace hi
