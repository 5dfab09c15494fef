#pragma once
// The island's plant field: replaces the template's cell markers by plants, counts the cut
// plants, awards the island's stars and switches far plants off so only plants near the car
// take part in physics.

#include <string>
#include <vector>

#include "platform/scene/Engine.h"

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

    // The kind (1..5) a marker's name stands for: the first of the digits 1..5 it contains.
    static int GetIndex(const std::string& childName);

    int AllCount() const { return allCount; }
    int CurCount() const { return curCount; }
    const std::vector<Ref<GameObject>>& PlantLogics() const { return plantLogics; }
    // Wall-clock seconds spent in culling passes since the program started (benchmarks).
    static double CullSeconds() { return cullSeconds; }

    // Burst effect for plants without their own.
    Ref<GameObject> m_Effect;
    Ref<GameObject> m_RockCell1, m_RockCell2, m_RockCell3, m_RockCell4, m_RockCell5;

private:
    void CreateLevel();
    GameObject* GetCell(const std::string& childName);
    void LoadRockCell(int index);
    Ref<GameObject>& Slot(int index);

    int allCount = 1;
    int curCount = 0;
    std::vector<Ref<GameObject>> plantLogics;
    // Beside plantLogics, index for index: each standing plant's world position on the ground
    // plane and whether the culling pass last switched it on. Plants never move, so the pass
    // reads only these and touches a plant's object only when it must switch it.
    struct CullEntry {
        float x, z;
        bool on;
    };
    std::vector<CullEntry> cullEntries;
    int CurUpdateIndex = 0;
    int IndexCount = 10;
    Vec3 plantLocalEulerAngles{};
    bool built = false;
    static inline double cullSeconds = 0;
};

}  // namespace hi
