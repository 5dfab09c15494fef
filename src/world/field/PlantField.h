#pragma once
// The field's standing plants in placement order, laid out for large fields: a plant is
// removed by flagging its slot, a tree of counts gives any plant's place in the list of
// standing plants, and a grid over the ground finds the plants near a point. A culling pass
// then looks only at plants that are switched on or stand inside the box, instead of at a
// tenth of the whole field. Small fields keep the plain list of standing plants instead.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene/Ref.h"

namespace hi {

class GameObject;

class PlantField {
public:
    void Reserve(std::size_t n);
    // Appends a standing plant; returns its slot, which never changes.
    std::uint32_t Add(GameObject* plant, float x, float z, bool on);
    // Takes every plant's current world position as its final one and indexes them.
    void ReadPositions();
    // Indexes the positions; Cull builds it when needed.
    void BuildGrid();
    void Clear();

    // Takes the plant out of the standing list; false when it is not in it.
    bool Remove(std::uint32_t slot, const GameObject* plant);
    bool Remove(const GameObject* plant);

    std::size_t Slots() const { return slots.size(); }
    std::size_t StandingCount() const { return standing; }
    // The standing plants in placement order (rebuilt after removals).
    const std::vector<Ref<GameObject>>& StandingList() const;

    // One culling phase: each standing plant whose place in the list is `phase` modulo
    // `groups` is switched on exactly when it lies within the box of half extents
    // (halfX, halfZ) around (cx, cz). Plants are switched in list order, only on a change.
    void Cull(int phase, int groups, float cx, float cz, float halfX, float halfZ);

    // The standing plant nearest to (x, z) on the ground (the first in list order among equally
    // near ones), or null.
    GameObject* Nearest(float x, float z) const;

private:
    struct Slot {
        Ref<GameObject> plant;
        float x, z;
        bool standing;
        bool on;
    };
    void SetOn(std::uint32_t slot, bool on);
    // Switches the plants of `changes`, in list order.
    void Apply();
    void BuildCounts() const;
    void BuildOrder();
    // Standing plants before `slot` in the list.
    std::uint32_t Rank(std::uint32_t slot) const;
    int CellX(float x) const;
    int CellZ(float z) const;

    std::vector<Slot> slots;
    std::size_t standing = 0;
    // Slots switched on, with each slot's place in it (or -1).
    std::vector<std::uint32_t> onSlots;
    std::vector<std::int32_t> onPlace;
    // Fenwick tree of standing flags, rebuilt lazily after appends.
    mutable std::vector<std::int32_t> counts;
    mutable bool countsDirty = true;
    // Small fields only: the standing slots in list order.
    std::vector<std::uint32_t> order;
    bool orderDirty = true;
    // Grid cells (row-major), their slots in list order.
    float originX = 0, originZ = 0;
    int cellsX = 0, cellsZ = 0;
    std::vector<std::uint32_t> cellStart;
    std::vector<std::uint32_t> cellSlots;
    bool gridBuilt = false;
    mutable std::vector<Ref<GameObject>> standingList;
    mutable bool standingListDirty = true;
    std::vector<std::uint32_t> changes;
};

}  // namespace hi
