/*
 * Picks the rock or gem name of a plant kind by switch, with an empty string for kinds outside 1
 * to 5.
 */
#include "core/ConfigLevel.h"

namespace hi {
namespace {
// Returned by reference, so it must outlive the call.
const std::string kNone;
}

const std::string& ConfigLevel::RockRes(int kind) const {
    switch (kind) {
        case 1: return RockRes1;
        case 2: return RockRes2;
        case 3: return RockRes3;
        case 4: return RockRes4;
        case 5: return RockRes5;
        default: return kNone;
    }
}

const std::string& ConfigLevel::GemRes(int kind) const {
    switch (kind) {
        case 1: return GemRes1;
        case 2: return GemRes2;
        case 3: return GemRes3;
        case 4: return GemRes4;
        case 5: return GemRes5;
        default: return kNone;
    }
}

}  // namespace hi
