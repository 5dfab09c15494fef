/*
 * Looks up an island row's plant or gem name by kind number.
 */
#include "config/ConfigLevel.h"

namespace hi {
namespace {
// Has static lifetime, so the reference returned for a bad kind stays valid.
const std::string kNone;
}

const std::string& ConfigLevel::RockRes(int kind) const {
    const std::string* names[] = {&RockRes1, &RockRes2, &RockRes3, &RockRes4, &RockRes5};
    return kind >= 1 && kind <= 5 ? *names[kind - 1] : kNone;
}

const std::string& ConfigLevel::GemRes(int kind) const {
    const std::string* names[] = {&GemRes1, &GemRes2, &GemRes3, &GemRes4, &GemRes5};
    return kind >= 1 && kind <= 5 ? *names[kind - 1] : kNone;
}

}  // namespace hi
