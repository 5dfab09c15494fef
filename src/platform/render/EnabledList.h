#pragma once
// An unordered set of enabled components with O(1) insert and removal: the renderer and the
// UI walk these lists instead of every scene object.

#include <vector>

#include "platform/scene/GameObject.h"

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

// Whether `a` comes before `b` in the order Engine::FindObjectsOfType lists components:
// objects in creation order, then components in their object's order.
inline bool SceneOrderLess(const Component* a, const Component* b) {
    const GameObject* ga = a->gameObject();
    const GameObject* gb = b->gameObject();
    if (ga != gb) return ga->sceneOrder() < gb->sceneOrder();
    for (const auto& c : ga->components()) {
        if (c.get() == a) return a != b;
        if (c.get() == b) return false;
    }
    return false;
}

// The element of an enabled list that FindObjectOfType would find, or nullptr.
template <class T>
T* FirstInSceneOrder(const std::vector<T*>& list) {
    T* best = nullptr;
    for (T* item : list)
        if (!best || SceneOrderLess(item, best)) best = item;
    return best;
}

}  // namespace hi
