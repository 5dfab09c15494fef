#pragma once
// What the progress store needs of the remote A/B switches, without knowing who reads them.
//
// The A/B manager (one layer up) registers a provider at start; until one is registered the
// farm unlocks at its ordinary island, as it does before the publisher SDK has answered.

namespace hi {

class RemoteSwitches {
public:
    // Returns the switches now in force, or null when no provider is registered.
    using Provider = const RemoteSwitches* (*)();

    virtual ~RemoteSwitches() = default;

    // The island at which the farm building unlocks.
    virtual int GetUnlockLevel_Farm() const = 0;

    static void SetProvider(Provider provider) { provider_ = provider; }
    // The farm's unlock island from the provider, or the ordinary one without a provider.
    static int UnlockLevelFarm();

private:
    static inline Provider provider_ = nullptr;
};

}  // namespace hi
