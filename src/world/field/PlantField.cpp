/*
 * Keeps each plant in a slot whose index is its placement order, and derives the other structures
 * from the slots: the list of switched-on slots, the count tree, the ordered list and the grid.
 * Appending marks the derived data stale, and it is rebuilt on demand, while removal only clears
 * flags and patches what is current. Cull collects the slots whose state must flip, and Apply then
 * switches their objects, making those still kept as data. Slots are not reused, so the grid may
 * hold removed plants and its readers test the standing flag.
 */
#include "world/field/PlantField.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/GameObject.h"

namespace hi {

namespace {
// Ground units per grid cell: a culling box then spans some tens of cells.
constexpr float kCell = 4;
// About 4.2 million cells, for example 2048 by 2048, which covers a square of 8192 units a side.
constexpr int kMaxCells = 1 << 22;
// Up to this many plants a list of the standing ones is kept and culled at the group's
// stride; removing from it moves at most this many entries.
constexpr std::size_t kSmallField = 20000;
}  // namespace

void PlantField::Reserve(std::size_t n) {
    slots.reserve(n);
    // Runs parallel to the slots, one entry each.
    onPlace.reserve(n);
}

std::uint32_t PlantField::Add(GameObject* plant, Vec3 at, bool on) {
    auto slot = static_cast<std::uint32_t>(slots.size());
    slots.push_back({Ref<GameObject>(plant), at.x, at.y, at.z, true, false, false, {}});
    onPlace.push_back(-1);
    ++standing;
    // The slot is appended as off and then switched, so that SetOn enters it in the list of
    // switched-on slots. This only records the state; the object itself is not touched.
    if (on) SetOn(slot, true);
    countsDirty = true;
    orderDirty = true;
    standingListDirty = true;
    gridBuilt = false;
    return slot;
}

std::uint32_t PlantField::AddData(const PlantRecipe& recipe, Vec3 at) {
    const std::uint32_t slot = Add(nullptr, at, false);
    slots[slot].data = true;
    slots[slot].recipe = recipe;
    ++dataCount;
    return slot;
}

// The data flag is cleared before the maker runs, so a request for the same slot from inside the
// maker does not make a second object. The maker must not append to this field: s refers into the
// slot array, which may move when it grows.
GameObject* PlantField::Plant(std::uint32_t slot) {
    Slot& s = slots[slot];
    if (s.data) {
        // Made once: a plant that cannot be made stays without an object.
        s.data = false;
        --dataCount;
        s.plant = Ref<GameObject>(maker ? maker(slot, s.recipe) : nullptr);
    }
    return s.plant.Get();
}

void PlantField::SwitchOn(std::uint32_t slot) {
    GameObject* plant = Plant(slot);
    // A plant that could not be made stays recorded as off.
    if (!plant) return;
    plant->SetActive(true);
    SetOn(slot, true);
}

Vec3 PlantField::WorldPosition(const Mat4& parent, const PlantRecipe& recipe) {
    // The plant's own turn and scale leave its position alone: the product's last column
    // holds only the parent times the place.
    const Mat4 world = parent * Mat4::TRS(recipe.local, Quat::Identity(), Vec3::One());
    return {world.m[3][0], world.m[3][1], world.m[3][2]};
}

void PlantField::ReadPositions(const Mat4& parent, bool dataMoved) {
    for (Slot& s : slots) {
        Vec3 at;
        if (s.data) {
            if (!dataMoved) continue;
            at = WorldPosition(parent, s.recipe);
        } else if (GameObject* plant = s.plant.Get()) {
            at = plant->transform()->position();
        } else {
            // A made plant whose object is gone keeps its last position.
            continue;
        }
        s.x = at.x;
        s.y = at.y;
        s.z = at.z;
    }
    BuildGrid();
}

// Resets the maker as well, so SetMaker has to be called again before plants kept as data can be
// made.
void PlantField::Clear() {
    *this = PlantField();
}

// Keeps the list and each slot's place in it in step, in constant time. Switching off fills the
// gap with the last entry: from {4, 7, 9}, taking out 4 gives {9, 7} and slot 9 now has place 0.
// The list is therefore in no particular order.
void PlantField::SetOn(std::uint32_t slot, bool on) {
    Slot& s = slots[slot];
    if (s.on == on) return;
    s.on = on;
    if (on) {
        onPlace[slot] = static_cast<std::int32_t>(onSlots.size());
        onSlots.push_back(slot);
        return;
    }
    auto at = static_cast<std::size_t>(onPlace[slot]);
    std::uint32_t last = onSlots.back();
    onSlots[at] = last;
    onPlace[last] = static_cast<std::int32_t>(at);
    onSlots.pop_back();
    // Has to come last: when the slot is itself the last entry, the line that updates the moved
    // entry has just written a place for it.
    onPlace[slot] = -1;
}

// Builds the tree in one pass. Entry i + 1 is complete when reached, because its children have
// smaller indexes, and it then adds its sum to its parent: entry 6 has lowest set bit 2, so its
// parent is 8.
void PlantField::BuildCounts() const {
    const std::size_t n = slots.size();
    counts.assign(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        counts[i + 1] += slots[i].standing ? 1 : 0;
        std::size_t parent = (i + 1) + ((i + 1) & (~(i + 1) + 1));
        if (parent <= n) counts[parent] += counts[i + 1];
    }
    countsDirty = false;
}

// Sums the standing flags of slots 0 to slot - 1 by clearing the lowest set bit each time. For
// slot 6 it adds entry 6 (slots 4 and 5) and entry 4 (slots 0 to 3).
std::uint32_t PlantField::Rank(std::uint32_t slot) const {
    if (countsDirty) BuildCounts();
    std::int32_t sum = 0;
    for (std::size_t i = slot; i > 0; i &= i - 1) sum += counts[i];
    return static_cast<std::uint32_t>(sum);
}

bool PlantField::Remove(std::uint32_t slot, const GameObject* plant) {
    if (slot >= slots.size()) return false;
    Slot& s = slots[slot];
    // A second removal of the same slot, or a plant that is not the slot's own, changes nothing. A
    // slot still kept as data has no object and matches only null.
    if (!s.standing || s.plant.Get() != plant) return false;
    s.standing = false;
    SetOn(slot, false);
    --standing;
    standingListDirty = true;
    // A stale tree needs no patch, as its rebuild reads the flag just cleared.
    if (!countsDirty)
        for (std::size_t i = slot + 1; i < counts.size(); i += i & (~i + 1)) counts[i] -= 1;
    if (!orderDirty) {
        // The list ascends by slot, so a binary search finds the entry.
        auto it = std::lower_bound(order.begin(), order.end(), slot);
        if (it != order.end() && *it == slot) order.erase(it);
    }
    return true;
}

// For callers that do not know the slot; it searches all slots in turn.
bool PlantField::Remove(const GameObject* plant) {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].standing && slots[i].plant.Get() == plant)
            return Remove(static_cast<std::uint32_t>(i), plant);
    return false;
}

void PlantField::BuildOrder() {
    order.clear();
    order.reserve(standing);
    for (std::uint32_t i = 0; i < slots.size(); ++i)
        if (slots[i].standing) order.push_back(i);
    orderDirty = false;
}

const std::vector<Ref<GameObject>>& PlantField::StandingList() {
    // Also rebuilt while plants are counted as data, because callers expect objects. A plant that
    // cannot be made still takes an entry, holding an empty reference.
    if (standingListDirty || dataCount > 0) {
        standingList.clear();
        standingList.reserve(standing);
        for (std::uint32_t i = 0; i < slots.size(); ++i)
            if (slots[i].standing) {
                Plant(i);
                standingList.push_back(slots[i].plant);
            }
        standingListDirty = false;
    }
    return standingList;
}

int PlantField::CellX(float x) const {
    // Rounds down rather than towards zero, so a point 1 unit left of the origin falls in cell -1
    // and not in cell 0.
    return static_cast<int>(std::floor((x - originX) / kCell));
}

int PlantField::CellZ(float z) const {
    return static_cast<int>(std::floor((z - originZ) / kCell));
}

// Sorts the slots by cell with a counting sort, removed ones included. The slots of cell c end up
// in cellSlots from cellStart[c] up to, but not including, cellStart[c + 1].
void PlantField::BuildGrid() {
    gridBuilt = true;
    // An empty field keeps zero cells, which Cull tests before it reads the grid.
    cellsX = cellsZ = 0;
    cellStart.clear();
    cellSlots.clear();
    if (slots.empty()) return;
    float minX = std::numeric_limits<float>::max(), minZ = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxZ = maxX;
    for (const Slot& s : slots) {
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
        minZ = std::min(minZ, s.z);
        maxZ = std::max(maxZ, s.z);
    }
    originX = minX;
    originZ = minZ;
    // The cell of the farthest plant plus one: from x 10 to x 30 that is cell 5, so 6 columns.
    cellsX = CellX(maxX) + 1;
    cellsZ = CellZ(maxZ) + 1;
    // The product is taken in 64 bits, since two large counts could overflow an int before the
    // comparison.
    if (!(cellsX > 0 && cellsZ > 0) || static_cast<long long>(cellsX) * cellsZ > kMaxCells) {
        // Positions too spread for a grid: one cell holds them all.
        cellsX = cellsZ = 1;
        originX = originZ = 0;
    }
    const std::size_t cells = static_cast<std::size_t>(cellsX) * static_cast<std::size_t>(cellsZ);
    auto cellOf = [&](const Slot& s) -> std::size_t {
        if (cellsX == 1 && cellsZ == 1) return 0;
        return static_cast<std::size_t>(CellZ(s.z)) * static_cast<std::size_t>(cellsX) +
               static_cast<std::size_t>(CellX(s.x));
    };
    cellStart.assign(cells + 1, 0);
    // Counts go one place to the right, so the running sum turns them into starts: 2, 0 and 3
    // plants give {0, 2, 2, 5}.
    for (const Slot& s : slots) ++cellStart[cellOf(s) + 1];
    for (std::size_t c = 0; c < cells; ++c) cellStart[c + 1] += cellStart[c];
    cellSlots.resize(slots.size());
    // A copy of the starts serves as write positions, leaving cellStart intact. Filling by
    // ascending slot keeps each cell's slots in list order.
    std::vector<std::uint32_t> fill(cellStart.begin(), cellStart.end() - 1);
    for (std::size_t i = 0; i < slots.size(); ++i)
        cellSlots[fill[cellOf(slots[i])]++] = static_cast<std::uint32_t>(i);
}

// With 10 groups, phase 3 handles the plants at places 3, 13, 23 and so on in the standing list. A
// removal shifts later plants down one place, so their phase can change between passes. Plants
// exactly on the box's edge count as inside.
void PlantField::Cull(int phase, int groups, float cx, float cz, float halfX, float halfZ) {
    if (phase < 0 || groups <= 0) return;
    if (!gridBuilt) BuildGrid();
    auto near = [&](const Slot& s) { return std::fabs(s.x - cx) <= halfX && std::fabs(s.z - cz) <= halfZ; };
    auto inPhase = [&](std::uint32_t slot) {
        return static_cast<int>(Rank(slot) % static_cast<std::uint32_t>(groups)) == phase;
    };
    // Changes are gathered first and applied afterwards, because applying them alters the
    // switched-on list that the large-field scan walks.
    changes.clear();
    if (slots.size() <= kSmallField) {
        // A small field: the standing plants' slots in list order, walked at the group's stride.
        if (orderDirty) BuildOrder();
        for (std::size_t i = static_cast<std::size_t>(phase); i < order.size();
             i += static_cast<std::size_t>(groups)) {
            const std::uint32_t slot = order[i];
            if (near(slots[slot]) != slots[slot].on) changes.push_back(slot);
        }
        Apply();
        return;
    }
    const bool single = cellsX == 1 && cellsZ == 1;
    // The cell range is clipped to the grid. A box wholly outside gives an empty range: with 6
    // columns and a box starting at cell 9, x0 is 9 and x1 is 5, so the loops do not run.
    const int x0 = single ? 0 : std::max(0, CellX(cx - halfX));
    const int x1 = single ? 0 : std::min(cellsX - 1, CellX(cx + halfX));
    const int z0 = single ? 0 : std::max(0, CellZ(cz - halfZ));
    const int z1 = single ? 0 : std::min(cellsZ - 1, CellZ(cz + halfZ));
    // Switched on and now outside the box.
    for (std::uint32_t slot : onSlots)
        if (!near(slots[slot]) && inPhase(slot)) changes.push_back(slot);
    // Switched off and now inside the box: only the grid cells the box touches hold them.
    if (cellsX > 0) {
        for (int gz = z0; gz <= z1; ++gz)
            for (int gx = x0; gx <= x1; ++gx) {
                const std::size_t c = static_cast<std::size_t>(gz) * static_cast<std::size_t>(cellsX) +
                                      static_cast<std::size_t>(gx);
                for (std::uint32_t k = cellStart[c]; k < cellStart[c + 1]; ++k) {
                    const std::uint32_t slot = cellSlots[k];
                    const Slot& s = slots[slot];
                    // The rank is asked for last, as it walks the tree while the other tests only
                    // read the slot. The scan above takes only switched-on plants and this one
                    // only switched-off ones, so no slot is listed twice.
                    if (s.standing && !s.on && near(s) && inPhase(slot)) changes.push_back(slot);
                }
            }
    }
    // Both scans meet slots out of order; ascending slots are list order.
    std::sort(changes.begin(), changes.end());
    Apply();
}

void PlantField::Apply() {
    for (std::uint32_t slot : changes) {
        // A plant kept as data is only ever switched on, and is made for it.
        GameObject* plant = Plant(slot);
        if (!plant) continue;
        // The list holds only slots whose state must flip, so the new state is the opposite of the
        // recorded one. A slot without an object is passed over and keeps its flag.
        const bool on = !slots[slot].on;
        plant->SetActive(on);
        SetOn(slot, on);
    }
}

GameObject* PlantField::Nearest(float x, float z) {
    std::uint32_t slot = 0;
    Vec3 at;
    return NearestSlot(x, z, {}, slot, at) ? Plant(slot) : nullptr;
}

// The outputs are written only when a plant is taken, so they keep the caller's values when the
// result is false.
bool PlantField::NearestSlot(float x, float z, const Accept& accept, std::uint32_t& found,
                             Vec3& foundAt) const {
    float best = std::numeric_limits<float>::max();
    std::uint32_t bestSlot = std::numeric_limits<std::uint32_t>::max();
    bool any = false;
    auto consider = [&](std::uint32_t slot) {
        const Slot& s = slots[slot];
        if (!s.standing) return;
        float dx = s.x - x, dz = s.z - z;
        float d = dx * dx + dz * dz;
        // Rings do not visit plants in slot order, so an equal distance goes to the lower slot
        // explicitly. Testing the distance first also means the filter is asked only about plants
        // that would replace the current best.
        if (d > best || (d == best && slot > bestSlot)) return;
        // A made plant whose object is gone no longer stands anywhere.
        if (!s.data && !s.plant) return;
        const Vec3 at(s.x, s.y, s.z);
        if (accept && !accept(at)) return;
        best = d;
        bestSlot = slot;
        found = slot;
        foundAt = at;
        any = true;
    };
    // A const search cannot build the grid, so without a usable one it tries all slots.
    if (!gridBuilt || (cellsX == 1 && cellsZ == 1)) {
        for (std::uint32_t i = 0; i < slots.size(); ++i) consider(i);
        return any;
    }
    // The point may lie outside the grid, so these can be negative or past the last cell. The
    // reach is the ring that gets to the grid's far side: with 6 columns and cx at -2 it is at
    // least 7.
    const int cx = CellX(x), cz = CellZ(z);
    // Rings of cells around the point's cell; a cell k rings out lies at least (k - 1) cells
    // away, so once that exceeds the best distance no farther ring can do better.
    const int reach =
        std::max({std::abs(cx), std::abs(cx - (cellsX - 1)), std::abs(cz), std::abs(cz - (cellsZ - 1))});
    for (int k = 0; k <= reach; ++k) {
        if (any && k >= 2) {
            // A little slack, so rounding never hides an equally near plant.
            float gap = static_cast<float>(k - 1) * kCell;
            // With the best plant 3 units away, best is 9; at ring 2 the gap is 4, and 16 exceeds
            // 9, so the search ends.
            if (gap * gap > best * 1.001f + 1e-4f) break;
        }
        for (int gz = cz - k; gz <= cz + k; ++gz) {
            if (gz < 0 || gz >= cellsZ) continue;
            const bool edgeRow = gz == cz - k || gz == cz + k;
            // Only the ring's border is walked: its top and bottom rows in full, the rows between
            // at their two end columns. For k = 2 that is 5 + 5 + 3 * 2 = 16 cells, so no cell is
            // seen again in a later ring.
            for (int gx = cx - k; gx <= cx + k; gx += (edgeRow || k == 0) ? 1 : 2 * k) {
                if (gx < 0 || gx >= cellsX) continue;
                const std::size_t c = static_cast<std::size_t>(gz) * static_cast<std::size_t>(cellsX) +
                                      static_cast<std::size_t>(gx);
                for (std::uint32_t i = cellStart[c]; i < cellStart[c + 1]; ++i) consider(cellSlots[i]);
            }
        }
    }
    return any;
}

}  // namespace hi
