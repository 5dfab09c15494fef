#pragma once
// The five booster kinds: their periods, offer intervals and first-offer conditions.

#include "economy/BoosterAbstract.h"

namespace hi {

// Sale gold × 1.2; offered after the second unload of this run.
class SellBooster final : public BoosterAbstract {
public:
    SellBooster();
    // What a sale pays while it runs, as a factor of the usual gold.
    static constexpr float kGoldFactor = 1.2f;

protected:
    bool GetFirstTrigger() const override;
};

// The load never counts as full; offered after 180 s of total play.
class InfiniteBooster final : public BoosterAbstract {
public:
    InfiniteBooster();

protected:
    bool GetFirstTrigger() const override;
};

// Cutting never slows the car; offered after 90 s of play while its remote switch is on.
class InfiniteDamageBooster final : public BoosterAbstract {
public:
    InfiniteDamageBooster();

protected:
    bool GetFirstTrigger() const override;
};

// A one-time gold lump paid by the HUD; offered after 120 s of play.
class ExtraGoldBooster final : public BoosterAbstract {
public:
    ExtraGoldBooster();

protected:
    bool GetFirstTrigger() const override;
};

// A one-time gem lump paid by the HUD; offered from island 2 on with gems switched on.
class ExtraGemBooster final : public BoosterAbstract {
public:
    ExtraGemBooster();

protected:
    bool GetFirstTrigger() const override;
};

}  // namespace hi
