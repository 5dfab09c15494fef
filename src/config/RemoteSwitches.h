#pragma once
// What the progress store needs of the remote A/B switches, without knowing who reads them.
//
// The A/B manager (one layer up) registers itself when it is made; until one is registered the
// farm unlocks at its ordinary island, as it does before the publisher SDK has answered.

#include "platform/scene/Service.h"

namespace hi {

class RemoteSwitches : public Service<RemoteSwitches> {
public:
    virtual ~RemoteSwitches() = default;

    // The island at which the farm building unlocks.
    virtual int GetUnlockLevel_Farm() const = 0;

    // The farm's unlock island from the provider, or the ordinary one without a provider.
    static int UnlockLevelFarm();
};

}  // namespace hi
