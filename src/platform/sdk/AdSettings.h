#pragma once
// How the ad network behaves in this run: the `--ads key=value` settings of the stand-in.
//
//   fill=P          chance that a load finds an advertisement (0..1, default 1)
//   load-fail=P     chance that a load fails with a network error (0..1, default 0)
//   show-fail=P     chance that showing a loaded advertisement fails (0..1, default 0)
//   load-delay=S    seconds of real time a load takes (default 1)
//   video-length=S  seconds of real time an advertisement plays (default 5)
//   watch-to-end=B  yes: rewarded videos are watched to the end and rewarded;
//                   no: the player closes them halfway, unrewarded (default yes)

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace hi {

struct AdSettings {
    double fill = 1;
    double loadFail = 0;
    double showFail = 0;
    double loadDelay = 1;
    double videoLength = 5;
    bool watchToEnd = true;
    // Seeds the network's own random numbers, so the game's sequence does not depend on ads.
    std::uint32_t seed = 0;

    // Applies `key=value` pairs in order; on a wrong key or value returns false with one
    // message naming the flag, the key and what was expected.
    static bool Parse(const std::vector<std::pair<std::string, std::string>>& pairs, AdSettings& out,
                      std::string& error);
};

}  // namespace hi
