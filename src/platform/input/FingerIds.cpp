/*
 * Keeps a held finger's id stable and otherwise probes upward from 1: with 1 and 3 held, a new
 * finger gets 2.
 */
#include "platform/input/FingerIds.h"

namespace hi {

int FingerIds::Take(std::int64_t finger) {
    auto it = ids_.find(finger);
    if (it != ids_.end()) return it->second;
    int id = 1;
    auto taken = [this](int candidate) {
        for (const auto& entry : ids_)
            if (entry.second == candidate) return true;
        return false;
    };
    while (taken(id)) ++id;
    ids_[finger] = id;
    return id;
}

}  // namespace hi
