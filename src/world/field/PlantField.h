#pragma once
// The field's standing plants in placement order, laid out for large fields: a plant is
// removed by flagging its slot, a tree of counts gives any plant's place in the list of
// standing plants, and a grid over the ground finds the plants near a point. A culling pass
// then looks only at plants that are switched on or stand inside the box, instead of at a
// tenth of the whole field. Small fields keep the plain list of standing plants instead.
//
// A plant nobody has touched yet may stand as plain data (where it stands, how it is turned,
// its kind): the field's maker turns it into an object the first time it is switched on or
// asked for, so a large field costs a slot per plant until the car comes near.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

namespace hi {

class GameObject;

// What it takes to make a plant kept as plain data: its place below the field, its turn
// about the vertical axis (degrees) and its kind.
struct PlantRecipe {
    Vec3 local;
    float yaw = 0;
    int kind = 1;
};

class PlantField {
public:
    // Makes the object of the plant in `slot`, switched off; null when it cannot be made.
    using Maker = std::function<GameObject*(std::uint32_t slot, const PlantRecipe& recipe)>;
    // Which standing plants a search may return, by their world position.
    using Accept = std::function<bool(Vec3 at)>;

    void SetMaker(Maker make) { maker = std::move(make); }
    void Reserve(std::size_t n);
    // Appends a standing plant at world position `at`; returns its slot, which never changes.
    std::uint32_t Add(GameObject* plant, Vec3 at, bool on);
    // Appends a standing plant as plain data, switched off; its object is made when needed.
    std::uint32_t AddData(const PlantRecipe& recipe, Vec3 at);
    // Switches a standing plant on, making its object first if it has none yet.
    void SwitchOn(std::uint32_t slot);
    // The plant's object, made now if it was plain data; null when it cannot be made.
    GameObject* Plant(std::uint32_t slot);
    // Plants still kept as plain data.
    std::size_t DataCount() const { return dataCount; }
    // Takes every plant's current world position as its final one and indexes them; the
    // plants still kept as data stand at `parent` times their recipe, which is read again
    // only when `dataMoved` (the parent moved since they were added).
    void ReadPositions(const Mat4& parent, bool dataMoved);
    // Indexes the positions; Cull builds it when needed.
    void BuildGrid();
    void Clear();

    // Takes the plant out of the standing list; false when it is not in it.
    bool Remove(std::uint32_t slot, const GameObject* plant);
    bool Remove(const GameObject* plant);

    std::size_t Slots() const { return slots.size(); }
    std::size_t StandingCount() const { return standing; }
    // The standing plants in placement order (rebuilt after removals).
    // Makes the objects of standing plants still kept as data.
    const std::vector<Ref<GameObject>>& StandingList();

    // One culling phase: each standing plant whose place in the list is `phase` modulo
    // `groups` is switched on exactly when it lies within the box of half extents
    // (halfX, halfZ) around (cx, cz). Plants are switched in list order, only on a change.
    void Cull(int phase, int groups, float cx, float cz, float halfX, float halfZ);

    // The standing plant nearest to (x, z) on the ground (the first in list order among equally
    // near ones), or null; made now if it was plain data.
    GameObject* Nearest(float x, float z);
    // As Nearest, among the plants `accept` takes (all when empty), without making any: the
    // slot and its world position, false when there is none.
    bool NearestSlot(float x, float z, const Accept& accept, std::uint32_t& slot, Vec3& at) const;

    // Where a recipe's plant stands below a parent with world matrix `parent`, as the
    // transform of the made plant will tell it.
    static Vec3 WorldPosition(const Mat4& parent, const PlantRecipe& recipe);

private:
    struct Slot {
        Ref<GameObject> plant;
        float x, y, z;
        bool standing;
        bool on;
        // Still plain data: no object made yet.
        bool data;
        PlantRecipe recipe;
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
    std::size_t dataCount = 0;
    Maker maker;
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
    std::vector<Ref<GameObject>> standingList;
    bool standingListDirty = true;
    std::vector<std::uint32_t> changes;
};

}  // namespace hi
