#pragma once
// An unordered set of enabled components with O(1) insert and removal: the renderer walks
// these lists instead of every scene object.

#include <vector>

namespace hi {

template <class T>
void EnabledListAdd(std::vector<T*>& list, T* item, int& slot) {
    if (slot >= 0) return;
    slot = static_cast<int>(list.size());
    list.push_back(item);
}

// `slotOf` gives the slot field of an element, which is moved into the freed place.
template <class T, class SlotOf>
void EnabledListRemove(std::vector<T*>& list, int& slot, SlotOf slotOf) {
    if (slot < 0) return;
    T* last = list.back();
    list[static_cast<std::size_t>(slot)] = last;
    slotOf(last) = slot;
    list.pop_back();
    slot = -1;
}

}  // namespace hi
