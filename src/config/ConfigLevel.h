#pragma once
// One island row: the island's level template and the names of its five plant kinds.

#include <string>

#include "platform/json/JsonFieldVisitor.h"

namespace hi {

struct ConfigLevel {
    int id = 0;            // island number, 1-based
    std::string levelRes;  // full resource path of the island template
    // Plant kind N is the template "Rock/" + RockResN and drops "Gem/" + GemResN.
    std::string RockRes1, RockRes2, RockRes3, RockRes4, RockRes5;
    std::string GemRes1, GemRes2, GemRes3, GemRes4, GemRes5;

    // The name of plant kind `kind` (1..5), or empty outside that range.
    const std::string& RockRes(int kind) const;
    const std::string& GemRes(int kind) const;

    void Fields(JsonFieldVisitor& v) {
        v.Field("id", id);
        v.Field("levelRes", levelRes);
        v.Field("RockRes1", RockRes1);
        v.Field("RockRes2", RockRes2);
        v.Field("RockRes3", RockRes3);
        v.Field("RockRes4", RockRes4);
        v.Field("RockRes5", RockRes5);
        v.Field("GemRes1", GemRes1);
        v.Field("GemRes2", GemRes2);
        v.Field("GemRes3", GemRes3);
        v.Field("GemRes4", GemRes4);
        v.Field("GemRes5", GemRes5);
    }
};

}  // namespace hi
