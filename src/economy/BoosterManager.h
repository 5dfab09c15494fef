#pragma once
// Owns the five boosters, advances them every physics step and counts the player's play
// time in 10-second steps into the saved total.

#include <memory>
#include <vector>

#include "economy/BoosterAbstract.h"
#include "events/SingletonMono.h"

namespace hi {

class BoosterManager final : public SingletonMono<BoosterManager> {
public:
    // Builds the boosters if needed and restarts the online counter (the HUD calls it once).
    void Init();
    // The booster of `kind`; logs and answers nullptr when there is none.
    BoosterAbstract* GetBoosterByType(BoosterType kind);
    void StartBooster(BoosterType kind);
    float OnlineTime() const { return onlineTime; }
    const std::vector<std::unique_ptr<BoosterAbstract>>& BoosterList() const { return boosterList; }

    void FixedUpdate() override;

private:
    void InitBooster();

    float onlineTime = 0;
    float curTempTime = 0;
    std::vector<std::unique_ptr<BoosterAbstract>> boosterList;
};

// True while the booster of `kind` runs; the rules of speed, capacity and sale gold ask this.
bool IsBoosterRunning(BoosterType kind);

}  // namespace hi
