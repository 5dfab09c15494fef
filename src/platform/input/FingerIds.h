#pragma once
// Pointer ids for fingers: each finger the screen reports (by its own number) gets the lowest
// id from 1 up that no finger down holds, so ids stay small while fingers come and go and the
// mouse keeps 0.

#include <cstdint>
#include <map>

namespace hi {

class FingerIds {
public:
    // The finger's id, given on its first call.
    int Take(std::int64_t finger);
    // The finger is up: its id is free again. Unknown fingers are ignored.
    void Release(std::int64_t finger) { ids_.erase(finger); }
    bool Holds(std::int64_t finger) const { return ids_.count(finger) != 0; }

private:
    std::map<std::int64_t, int> ids_;
};

}  // namespace hi
