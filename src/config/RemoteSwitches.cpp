/*
 * Asks the registered switches for the farm's island, or gives 20 without any.
 */
#include "config/RemoteSwitches.h"

#include "config/ConstantDefine.h"

namespace hi {

int RemoteSwitches::UnlockLevelFarm() {
    const RemoteSwitches* switches = Current();
    return switches ? switches->GetUnlockLevel_Farm() : ConstantDefine::UnlockLevel_Farm;
}

}  // namespace hi
