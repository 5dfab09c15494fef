#include "world/field/TestCell.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/ConfigManager.h"
#include "core/EventManager.h"
#include "core/GameAudio.h"
#include "core/UserData.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "world/car/PlayerLogic.h"
#include "world/field/PlantLogic.h"

namespace hi {

static const ComponentRegistration<TestCell> kRegistration("TestCell");

namespace {
// Half extents of the box around the car in which plants stay switched on (world units).
constexpr float kCullHalfX = 12;
constexpr float kCullHalfZ = 20;
}  // namespace

void TestCell::Reflect(FieldVisitor& v) {
    v.Field("m_Effect", m_Effect);
    v.Field("m_RockCell1", m_RockCell1);
    v.Field("m_RockCell2", m_RockCell2);
    v.Field("m_RockCell3", m_RockCell3);
    v.Field("m_RockCell4", m_RockCell4);
    v.Field("m_RockCell5", m_RockCell5);
    v.Field("m_Cells", m_Cells);
}

void TestCell::Awake() {
    // The field builds itself when it first becomes active, i.e. while the island's template
    // is being instantiated.
    if (!built) CreateLevel();
}

void TestCell::Start() {
    // The island is placed after it has built itself: read the plants' final positions.
    plants.ReadPositions(transform()->localToWorldMatrix());
}

int TestCell::GetIndex(const std::string& childName) {
    for (char d : {'1', '2', '3', '4', '5'})
        if (childName.find(d) != std::string::npos) return d - '0';
    return 1;
}

Ref<GameObject>& TestCell::Slot(int index) {
    switch (index) {
        case 2:
            return m_RockCell2;
        case 3:
            return m_RockCell3;
        case 4:
            return m_RockCell4;
        case 5:
            return m_RockCell5;
        default:
            return m_RockCell1;
    }
}

GameObject* TestCell::GetCell(int kind) {
    if (!Slot(kind)) LoadRockCell(kind);
    return Slot(kind).Get();
}

void TestCell::LoadRockCell(int index) {
    const ConfigLevel& row = ConfigManager::Instance().GetConfigLevel(UserData::Instance().StageLevel());
    if (index < 1 || index > 5) index = 1;  // grows as kind 1
    Slot(index) = Ref<GameObject>(Engine::Get().resources().Load("Rock/" + row.RockRes(index)));
}

void TestCell::CreateLevel() {
    built = true;
    // Markers: every active object below the field, in hierarchy order (the field itself is
    // skipped). They are childless direct children, but walk the whole tree as the template
    // may nest them.
    std::vector<Transform*> markers;
    auto walk = [&](auto& self, Transform* t) -> void {
        for (Transform* c : t->children()) {
            if (!c->gameObject()->activeSelf()) continue;
            markers.push_back(c);
            self(self, c);
        }
    };
    walk(walk, transform());
    Engine& engine = Engine::Get();
    // Plants far from the car start switched off, as the culling pass would leave them, so a
    // large field never enters the physics world only to leave it a few frames later.
    PlayerLogic* player = PlayerLogic::Instance();
    const bool cull = player != nullptr;
    const Vec3 car = cull ? player->GetPlayerPos() : Vec3();
    // The cells the field lists come first, then its markers. The markers of a flat field
    // (all direct, childless children) go before the plants come: they are not awake yet, so
    // nothing sees them leave, and each leaves from the end of the field's child list instead
    // of from in front of every plant already placed.
    struct Mark {
        int kind;
        Vec3 local;
    };
    std::vector<Mark> marks;
    marks.reserve(m_Cells.size() / 3 + markers.size());
    for (std::size_t i = 0; i + 2 < m_Cells.size(); i += 3) {
        const float kind = m_Cells[i];
        // A kind outside 1..5 grows as kind 1, as a marker's name without one does.
        marks.push_back(
            {kind >= 1 && kind <= 5 ? static_cast<int>(kind) : 1, Vec3(m_Cells[i + 1], 0, m_Cells[i + 2])});
    }
    if (m_Cells.size() % 3 != 0)
        Log::Error(gameObject()->name() + ": TestCell m_Cells holds " + std::to_string(m_Cells.size()) +
                   " numbers, expected (kind, x, z) triples; the last " + std::to_string(m_Cells.size() % 3) +
                   " are ignored");
    // The list has served: the island keeps its plants in the field's slots instead.
    std::vector<float>().swap(m_Cells);
    const bool flat = std::all_of(markers.begin(), markers.end(), [this](Transform* m) {
        return m->parent() == transform() && m->childCount() == 0;
    });
    const std::size_t firstMarker = marks.size();
    for (Transform* marker : markers)
        marks.push_back({GetIndex(marker->gameObject()->name()), marker->localPosition()});
    if (flat) {
        for (auto it = markers.rbegin(); it != markers.rend(); ++it)
            engine.DestroyImmediate((*it)->gameObject());
        markers.clear();
    }
    int count = 0;
    plants.Reserve(marks.size());
    plants.SetMaker(
        [this](std::uint32_t slot, const PlantRecipe& recipe) { return MakePlant(slot, recipe); });
    const Mat4 fieldWorld = transform()->localToWorldMatrix();
    for (std::size_t m = 0; m < marks.size(); ++m) {
        const int kind = marks[m].kind;
        if (!GetCell(kind)) continue;  // a kind without a template cannot be placed
        PlantRecipe recipe{marks[m].local, static_cast<float>(Random::Range(0, 359)), kind};
        if (flat) {
            // A flat field's plants stand below the field itself: those far from the car stay
            // plain data until it comes near.
            const Vec3 at = PlantField::WorldPosition(fieldWorld, recipe);
            const bool near =
                !cull || (std::fabs(at.x - car.x) <= kCullHalfX && std::fabs(at.z - car.z) <= kCullHalfZ);
            const std::uint32_t slot = plants.AddData(recipe, at);
            if (near) plants.SwitchOn(slot);
            ++count;
            continue;
        }
        Transform* parent = m < firstMarker ? transform() : markers[m - firstMarker]->parent();
        GameObject* plant = MakePlant(static_cast<std::uint32_t>(plants.Slots()), recipe, parent);
        Vec3 at = plant->transform()->position();
        const bool near =
            !cull || (std::fabs(at.x - car.x) <= kCullHalfX && std::fabs(at.z - car.z) <= kCullHalfZ);
        plant->SetActive(near);
        plants.Add(plant, at, near);
        ++count;
    }
    for (Transform* marker : markers) engine.Destroy(marker->gameObject());
    allCount = count;
    curCount = 0;
}

GameObject* TestCell::MakePlant(std::uint32_t slot, const PlantRecipe& recipe, Transform* parent) {
    GameObject* cell = Slot(recipe.kind).Get();
    if (!cell) return nullptr;
    // The copy is made inactive (nothing wakes yet); the field switches it on when it stands near.
    const bool templateActive = cell->activeSelf();
    cell->SetActive(false);
    GameObject* plant = Engine::Get().Instantiate(cell, parent ? parent : transform());
    cell->SetActive(templateActive);
    if (auto* logic = plant->GetComponent<PlantLogic>()) {
        logic->Init(recipe.kind);
        logic->SetFieldSlot(slot);
    }
    Transform* pt = plant->transform();
    pt->SetLocalPosition(recipe.local);
    pt->SetLocalEulerAngles(Vec3(0, recipe.yaw, 0));
    pt->SetLocalScale(Vec3::One());
    return plant;
}

void TestCell::Harvest() {
    float before = static_cast<float>(curCount) / static_cast<float>(allCount);
    float after = static_cast<float>(curCount + 1) / static_cast<float>(allCount);
    curCount += 1;
    int star = 0;
    if (before <= 0.6f && after > 0.6f)
        star = 1;
    else if (before <= 0.8f && after > 0.8f)
        star = 2;
    else if (before <= 0.95f && after > 0.95f)
        star = 3;
    if (!star) return;
    UserData& data = UserData::Instance();
    data.UpdateLevelInfo(data.StageLevel(), star);
    EventManager::Instance().Broadcast(EventDefine::Level_unlockStar, EventArgs{star});
    GameAudio::Instance().StarEarned(star);
}

float TestCell::GetProgress() const {
    // A field without markers has allCount 0: it reports no progress instead of dividing by zero.
    if (allCount <= 0) return 0;
    return static_cast<float>(curCount) / static_cast<float>(allCount);
}

void TestCell::RemovePlant(GameObject* plant) {
    // The plant's place in the list goes and every later plant moves up one, so the culling
    // groups stay spread over the field.
    if (!plant) return;
    auto* logic = plant->GetComponent<PlantLogic>();
    RemovePlant(plant, logic ? logic->FieldSlot() : -1);
}

void TestCell::RemovePlant(GameObject* plant, int slot) {
    if (!plant) return;
    if (slot >= 0 && plants.Remove(static_cast<std::uint32_t>(slot), plant)) return;
    plants.Remove(plant);
}

void TestCell::Update() {
    CurUpdateIndex += 1;
    if (CurUpdateIndex >= IndexCount) CurUpdateIndex = -1;
    if (CurUpdateIndex < 0) return;
    PlayerLogic* player = PlayerLogic::Instance();
    if (!player) return;
    auto started = std::chrono::steady_clock::now();
    Vec3 car = player->GetPlayerPos();
    // Only the plants of this frame's group (place in the list mod IndexCount) are looked at;
    // a plant is switched only when its state changes, so a still car costs no activations.
    plants.Cull(CurUpdateIndex, IndexCount, car.x, car.z, kCullHalfX, kCullHalfZ);
    cullSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void TestCell::OnDestroy() {
    plants.Clear();
}

}  // namespace hi
