#include "world/field/TestCell.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>

#include "config/ConfigManager.h"
#include "events/EventManager.h"
#include "feedback/GameAudio.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "save/UserData.h"
#include "world/car/PlayerLogic.h"
#include "world/field/PlantLogic.h"

namespace hi {

static const ComponentRegistration<TestCell> kRegistration("TestCell");

namespace {
// Half extents of the box around the car in which plants stay switched on (world units): at
// least this, and as far as the camera sees the ground around the car, so a wide landscape
// view shows its field to its edges.
constexpr float kCullHalfX = 12;
constexpr float kCullHalfZ = 20;
// The ground seen further than this from the car (a corner of the view over the horizon)
// is left dark; a plant standing this far outside the view's edge still shows its top.
constexpr float kViewReach = 60;
constexpr float kViewMargin = 2;

// The half extents of the ground the main camera sees around `car`, on a screen of the
// window's shape: the points where the rays through the view's corners and edge middles meet
// the ground.
Vec2 ViewHalfExtents(Vec3 car) {
    Vec2 half{kCullHalfX, kCullHalfZ};
    const Camera* camera = Camera::main();
    const Vec2 screen = Input::ScreenSize();
    if (!camera || screen.x <= 0 || screen.y <= 0) return half;
    const Transform* t = camera->transform();
    const Vec3 from = t->position(), forward = t->forward(), right = t->right(), up = t->up();
    const float tanY = std::tan(camera->fieldOfView * kDeg2Rad * 0.5f), tanX = tanY * screen.x / screen.y;
    for (float sx : {-1.0f, 0.0f, 1.0f})
        for (float sy : {-1.0f, 0.0f, 1.0f}) {
            const Vec3 ray = forward + right * (sx * tanX) + up * (sy * tanY);
            Vec3 ground;
            if (ray.y < -1e-4f) {
                ground = from + ray * (-from.y / ray.y);
            } else {
                // Over the horizon: the ground as far as it counts, that way.
                const Vec3 flat{ray.x, 0, ray.z};
                const float length = std::sqrt(flat.x * flat.x + flat.z * flat.z);
                if (length < 1e-4f) continue;
                ground = car + flat * (kViewReach / length);
            }
            half.x = std::max(half.x, std::min(std::fabs(ground.x - car.x), kViewReach) + kViewMargin);
            half.y = std::max(half.y, std::min(std::fabs(ground.z - car.z), kViewReach) + kViewMargin);
        }
    return half;
}

// Whether a place lies in the box around the car as it is now; without a car (a field on
// its own) every place does.
struct CarBox {
    bool cull = false;
    Vec3 car;
    Vec2 half{kCullHalfX, kCullHalfZ};
    static CarBox Now() {
        PlayerLogic* player = PlayerLogic::Instance();
        if (!player) return CarBox{};
        const Vec3 car = player->GetPlayerPos();
        return CarBox{true, car, ViewHalfExtents(car)};
    }
    bool Holds(Vec3 at) const {
        return !cull || (std::fabs(at.x - car.x) <= half.x && std::fabs(at.z - car.z) <= half.y);
    }
};

struct Mark {
    int kind;
    Vec3 local;
};

// A number of a row of the field's cell list; false at anything else. Read as a double and
// rounded to float, as the template reader does with every number.
bool ReadNumber(const char*& at, const char* end, double& out) {
    while (at < end && *at == ' ') ++at;
    auto [next, ec] = std::from_chars(at, end, out);
    if (ec != std::errc() || (next < end && *next != ' ')) return false;
    at = next;
    return true;
}

// Appends the plants of the rows "Z KIND X KIND X ..." (a row's plants share its z) to
// `marks`. A malformed row's plants are left out and `error` tells where; the other rows
// still count.
bool ReadCells(const std::vector<std::string>& rows, std::vector<Mark>& marks, std::string& error) {
    std::size_t chars = 0;
    for (const std::string& row : rows) chars += row.size();
    // About eight characters a plant.
    marks.reserve(marks.size() + chars / 8);
    bool ok = true;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const char* begin = rows[r].data();
        const char* at = begin;
        const char* end = at + rows[r].size();
        const std::size_t first = marks.size();
        const char* where = at;
        double z = 0;
        bool good = ReadNumber(at, end, z);
        while (good) {
            while (at < end && *at == ' ') ++at;
            if (at == end) break;
            where = at;
            double kind = 0, x = 0;
            good = ReadNumber(at, end, kind) && ReadNumber(at, end, x);
            // A kind outside 1..5 grows as kind 1, as a marker's name without one does.
            const int k = kind >= 1 && kind <= 5 ? static_cast<int>(kind) : 1;
            if (good) marks.push_back({k, Vec3(static_cast<float>(x), 0, static_cast<float>(z))});
        }
        if (good) continue;
        if (ok)
            error = "[" + std::to_string(r) + "] at character " + std::to_string(where - begin + 1) +
                    ": expected the row's z, then each plant's kind and x, as numbers (\"Z KIND X KIND X\"); "
                    "the row is left out";
        ok = false;
        marks.resize(first);
    }
    return ok;
}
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
    const Mat4& world = transform()->localToWorldMatrix();
    plants.ReadPositions(world, std::memcmp(world.m, builtWorld.m, sizeof world.m) != 0);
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
    const CarBox box = CarBox::Now();
    // The cells the field lists come first, then its markers. The markers of a flat field
    // (all direct, childless children) go before the plants come: they are not awake yet, so
    // nothing sees them leave, and each leaves from the end of the field's child list instead
    // of from in front of every plant already placed.
    std::vector<Mark> marks;
    marks.reserve(markers.size());
    std::string error;
    if (!ReadCells(m_Cells, marks, error)) Log::Error(gameObject()->name() + ": TestCell m_Cells" + error);
    // The list has served: the island keeps its plants in the field's slots instead.
    std::vector<std::string>().swap(m_Cells);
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
    if (flat) pending.reserve(marks.size());
    plants.SetMaker(
        [this](std::uint32_t slot, const PlantRecipe& recipe) { return MakePlant(slot, recipe); });
    builtWorld = transform()->localToWorldMatrix();
    builtFrame = engine.frameCount();
    for (std::size_t m = 0; m < marks.size(); ++m) {
        const int kind = marks[m].kind;
        if (!GetCell(kind)) continue;  // a kind without a template cannot be placed
        // Every plant's turn is drawn now, in placement order, however many frames placing
        // them takes.
        PlantRecipe recipe{marks[m].local, static_cast<float>(Random::Range(0, 359)), kind};
        ++count;
        if (flat) {
            // A flat field's plants stand below the field itself: they are placed as plain
            // data, at most a frame's share at a time.
            pending.push_back(recipe);
            continue;
        }
        Transform* parent = m < firstMarker ? transform() : markers[m - firstMarker]->parent();
        GameObject* plant = MakePlant(static_cast<std::uint32_t>(plants.Slots()), recipe, parent);
        Vec3 at = plant->transform()->position();
        const bool near = box.Holds(at);
        plant->SetActive(near);
        plants.Add(plant, at, near);
    }
    for (Transform* marker : markers) engine.Destroy(marker->gameObject());
    allCount = count;
    curCount = 0;
    PlaceSome(buildShare);
}

void TestCell::PlaceSome(std::size_t n) {
    // Plants far from the car start switched off, as the culling pass would leave them, and
    // stay plain data until it comes near.
    const CarBox box = CarBox::Now();
    const Mat4 world = transform()->localToWorldMatrix();
    const std::size_t end = PlantsToPlace() > n ? placed + n : pending.size();
    for (; placed < end; ++placed) {
        const PlantRecipe& recipe = pending[placed];
        const Vec3 at = PlantField::WorldPosition(world, recipe);
        const std::uint32_t slot = plants.AddData(recipe, at);
        if (box.Holds(at)) plants.SwitchOn(slot);
    }
    if (placed == pending.size()) {
        std::vector<PlantRecipe>().swap(pending);
        placed = 0;
    }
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
    // A large field goes on placing its plants, a share a frame, from the frame after it came.
    if (Placing() && Engine::Get().frameCount() != builtFrame) PlaceSome(buildShare);
    CurUpdateIndex += 1;
    if (CurUpdateIndex >= IndexCount) CurUpdateIndex = -1;
    if (CurUpdateIndex < 0) return;
    PlayerLogic* player = PlayerLogic::Instance();
    if (!player) return;
    auto started = std::chrono::steady_clock::now();
    const CarBox box = CarBox::Now();
    // Only the plants of this frame's group (place in the list mod IndexCount) are looked at;
    // a plant is switched only when its state changes, so a still car costs no activations.
    plants.Cull(CurUpdateIndex, IndexCount, box.car.x, box.car.z, box.half.x, box.half.y);
    cullSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void TestCell::OnDestroy() {
    pending.clear();
    placed = 0;
    plants.Clear();
}

}  // namespace hi
