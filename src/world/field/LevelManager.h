#pragma once
// Loads the current island's template, keeps its field, relays cuts to it, vibrates on each
// cut and caches the island's drop templates.

#include <string>
#include <vector>

#include "events/SingletonMono.h"
#include "platform/scene/Component.h"
#include "world/field/PlantHost.h"

namespace hi {

class TestCell;

// The drop template that cut plants of one kind spawn (may be absent).
struct GemRes {
    int index = 1;
    Ref<GameObject> gem;
};

class LevelManager final : public SingletonMono<LevelManager, SingletonRule::SelfRegistered>,
                           public PlantHost {
public:
    void Awake() override;
    void Start() override;

    // Removes the current island and loads the one stored as the player's island.
    void ChangeLevel();
    // One plant was cut.
    void Harvest();
    float GetProgress() const;
    TestCell* GetLevel() const { return mTestCell.Get(); }
    void RemovePlant(GameObject* plant);
    // A cut plant counts (as Harvest) and then leaves the current field.
    void PlantCut(GameObject* plant, int slot) override;
    // The current field's burst effect.
    GameObject* PlantEffect() const override;
    GameObject* PlantDrop(int kind) override { return GetDropGem(kind); }
    // Drop template of plant kind `index`, loaded once per island.
    GameObject* GetDropGem(int index);
    GameObject* LevelObject() const { return levelObj.Get(); }
    // Takes `level` (an instantiated island) as the current one, in place of loading the
    // stored island on the first frame: tests and benchmarks bring their own fields.
    void UseLevel(GameObject* level);

    void CompleteVibrator() { isVibratoring = false; }
    // Wall-clock milliseconds the last island took from template to standing field.
    double LastLoadMilliseconds() const { return lastLoadMs; }

private:
    void LoadLevel();
    void StartVibrator();
    GemRes* GetGemRes(int index);
    GemRes LoadGemCell(int index);
    GemRes DoLoadGem(int index, const std::string& path);

    Ref<GameObject> levelObj;
    Ref<TestCell> mTestCell;
    std::vector<GemRes> GemResList;
    bool isVibratoring = false;
    double lastLoadMs = 0;
    Connection plantHostRegistration;
};

}  // namespace hi
