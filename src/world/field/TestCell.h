#pragma once
// The island's plant field: replaces the template's cell markers by plants, counts the cut
// plants, awards the island's stars and switches far plants off so only plants near the car
// take part in physics. Plants of a flat field that start far from the car stand as plain
// data until the car first comes near them.

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "world/field/PlantField.h"

namespace hi {

class TestCell final : public Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(FieldVisitor& v) override;

    // One plant was cut: counts it and awards at most one star.
    void Harvest();
    // Cut plants over placed plants; 0 before the field is built.
    float GetProgress() const;
    void RemovePlant(GameObject* plant);
    // As RemovePlant, with the plant's slot in this field (-1 when unknown).
    void RemovePlant(GameObject* plant, int slot);

    // The kind (1..5) a marker's name stands for: the first of the digits 1..5 it contains.
    static int GetIndex(const std::string& childName);

    int AllCount() const { return allCount; }
    int CurCount() const { return curCount; }
    // The standing plants in placement order (every one of them placed and made into an
    // object).
    const std::vector<Ref<GameObject>>& PlantLogics() {
        PlaceAll();
        return plants.StandingList();
    }
    // Standing plants, those still to be placed among them.
    std::size_t StandingCount() const { return plants.StandingCount() + PlantsToPlace(); }
    // Standing plants not made into objects yet (those still to be placed among them).
    std::size_t PlantsKeptAsData() const { return plants.DataCount() + PlantsToPlace(); }
    // A large field places its plants over several frames; true until the last is placed.
    bool Placing() const { return PlantsToPlace() > 0; }
    std::size_t PlantsToPlace() const { return pending.size() - placed; }
    // Places every plant still to be placed, now.
    void PlaceAll() { PlaceSome(pending.size()); }
    // The most plants a field places in one frame (tests make it small).
    static void SetPlacingShare(std::size_t plantsPerFrame) { buildShare = plantsPerFrame; }
    // The standing plant nearest to `at` on the ground (the first placed among equally near
    // ones), or null. Questions about the whole field place every plant first.
    GameObject* NearestPlant(Vec3 at) {
        PlaceAll();
        return plants.Nearest(at.x, at.z);
    }
    // As NearestPlant, among the plants whose world position `accept` takes (all when empty),
    // without making an object of it: its world position, false when there is none.
    bool NearestPlantAt(Vec3 at, Vec3& found, const PlantField::Accept& accept = {}) {
        PlaceAll();
        std::uint32_t slot = 0;
        return plants.NearestSlot(at.x, at.z, accept, slot, found);
    }
    // Wall-clock seconds spent in culling passes since the program started (benchmarks).
    static double CullSeconds() { return cullSeconds; }

    // Burst effect for plants without their own.
    Ref<GameObject> m_Effect;
    Ref<GameObject> m_RockCell1, m_RockCell2, m_RockCell3, m_RockCell4, m_RockCell5;
    // The field's plants below the field in placement order, one row a text: the row's z,
    // then the kind and x of each of its plants, separated by spaces ("Z KIND X KIND X").
    // An island lists them here instead of as one marker object each. Emptied once placed.
    std::vector<std::string> m_Cells;

private:
    void CreateLevel();
    GameObject* GetCell(int kind);
    void LoadRockCell(int index);
    Ref<GameObject>& Slot(int index);
    // Places up to `n` of the plants still to be placed, in placement order.
    void PlaceSome(std::size_t n);
    // Makes the plant of `slot` into an object below `parent` (the field when null), switched off.
    GameObject* MakePlant(std::uint32_t slot, const PlantRecipe& recipe, Transform* parent = nullptr);

    int allCount = 1;
    int curCount = 0;
    // Plants never move once the field has started, so culling and searches read the
    // positions kept there and touch a plant's object only when it must switch it.
    PlantField plants;
    int CurUpdateIndex = 0;
    int IndexCount = 10;
    bool built = false;
    // The field's world matrix when it was built, and the frame.
    Mat4 builtWorld;
    std::uint64_t builtFrame = 0;
    // A flat field's plants still to be placed after the first `placed` of `pending`.
    std::vector<PlantRecipe> pending;
    std::size_t placed = 0;
    // 20 000 plants take about a millisecond: every shipped island is placed at once.
    static inline std::size_t buildShare = 20000;
    static inline double cullSeconds = 0;
};

}  // namespace hi
