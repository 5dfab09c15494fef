/*
 * Holds one island at a time: its object, the field found inside it and the drop templates cached
 * for it. Loading goes from the stored stage level to a config row, then to a template and a live
 * copy of it. Cut plants arrive through the PlantHost interface and are passed on to the field;
 * while there is no field, those calls leave nothing counted and progress reads 0.
 */
#include "world/field/LevelManager.h"

#include <chrono>

#include "config/ConfigManager.h"
#include "feedback/VibratorTool.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "save/UserData.h"
#include "world/field/TestCell.h"

namespace hi {

static const ComponentRegistration<LevelManager> kRegistration("LevelManager");

void LevelManager::Awake() {
    RegisterInstance();
    // Cut plants report to the newest level manager while it lives.
    plantHostRegistration = PlantHost::Register(this);
}

void LevelManager::Start() {
    // An island handed over through UseLevel before the first frame is kept.
    if (!levelObj) LoadLevel();
}

void LevelManager::UseLevel(GameObject* level) {
    levelObj = Ref<GameObject>(level);
    mTestCell = Ref<TestCell>(level ? level->GetComponentInChildren<TestCell>() : nullptr);
    GemResList.clear();
}

void LevelManager::LoadLevel() {
    auto started = std::chrono::steady_clock::now();
    const ConfigLevel& row = ConfigManager::Instance().GetConfigLevel(UserData::Instance().StageLevel());
    GameObject* level = Engine::Get().resources().Load(row.levelRes);
    // When the template is absent, no island stands; after ChangeLevel the former one is already
    // gone.
    if (!level) return;
    // The field builds itself while the copy is made.
    GameObject* copy = Engine::Get().Instantiate(level, transform());
    copy->transform()->SetLocalPosition(Vec3::Zero());
    levelObj = Ref<GameObject>(copy);
    mTestCell = Ref<TestCell>(copy->GetComponentInChildren<TestCell>());
    lastLoadMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    Log::Info(row.levelRes + ": " + std::to_string(mTestCell ? mTestCell->AllCount() : 0) +
              " plants placed in " + std::to_string(static_cast<int>(lastLoadMs)) + " ms");
}

// The new stage level must be stored before this call, because LoadLevel reads it from the user
// data.
void LevelManager::ChangeLevel() {
    if (levelObj) {
        Destroy(levelObj.Get());
        levelObj.Reset();
    }
    mTestCell.Reset();
    // Entries are keyed by plant kind alone, so old ones would make the new island drop the former
    // island's gems.
    GemResList.clear();
    LoadLevel();
}

void LevelManager::Harvest() {
    if (TestCell* field = mTestCell.Get()) field->Harvest();
    StartVibrator();
}

float LevelManager::GetProgress() const {
    TestCell* field = mTestCell.Get();
    return field ? field->GetProgress() : 0.0f;
}

void LevelManager::RemovePlant(GameObject* plant) {
    if (TestCell* field = mTestCell.Get()) field->RemovePlant(plant);
}

void LevelManager::PlantCut(GameObject* plant, int slot) {
    Harvest();
    if (TestCell* field = mTestCell.Get()) field->RemovePlant(plant, slot);
}

GameObject* LevelManager::PlantEffect() const {
    TestCell* field = mTestCell.Get();
    return field ? field->m_Effect.Get() : nullptr;
}

GameObject* LevelManager::GetDropGem(int index) {
    GemRes* res = GetGemRes(index);
    if (!res) {
        GemResList.push_back(LoadGemCell(index));
        // The pointer is taken after the append, which may move the list's storage. A template
        // that failed to load is cached as null too, so it is not tried again until the list is
        // cleared.
        res = &GemResList.back();
    }
    return res->gem.Get();
}

GemRes* LevelManager::GetGemRes(int index) {
    for (GemRes& r : GemResList)
        if (r.index == index) return &r;
    return nullptr;
}

GemRes LevelManager::LoadGemCell(int index) {
    const ConfigLevel& row = ConfigManager::Instance().GetConfigLevel(UserData::Instance().StageLevel());
    // A kind outside 1..5 drops what kind 1 drops.
    return DoLoadGem(index, row.GemRes(index >= 1 && index <= 5 ? index : 1));
}

GemRes LevelManager::DoLoadGem(int index, const std::string& path) {
    GemRes res;
    res.index = index;
    res.gem = Ref<GameObject>(Engine::Get().resources().Load("Gem/" + path));
    return res;
}

void LevelManager::StartVibrator() {
    // Cuts during a running pulse add no vibration, though the field has already counted them:
    // cuts at 0, 0.05 and 0.15 s start pulses at 0 and 0.15 s.
    if (isVibratoring || !UserData::Instance().IsVibrator()) return;
    isVibratoring = true;
    VibratorTool::Instance().StartVibrator(35);
    Invoke("CompleteVibrator", 0.12f, [this] { CompleteVibrator(); });
}

}  // namespace hi
