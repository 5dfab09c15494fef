#pragma once
// A small harvest world built in code for in-process tests: a ground slab, a field of plants,
// and a car with blades and a collector, all with real physics.

#include <vector>

#include "events/EventManager.h"
#include "platform/scene/Engine.h"

namespace hi {
class CollectLogic;
class PlayerMoveCtrl;
class TestCell;
}  // namespace hi

namespace hi::test {

// Records the payloads of one event identifier while it lives.
class EventLog {
public:
    explicit EventLog(EventDefine id);
    std::vector<EventArgs> calls;

private:
    void On(const EventArgs& ps) { calls.push_back(ps); }
    EventDefine id_;
    Subscription subscription_;
};

struct HarvestRig {
    explicit HarvestRig(EngineSettings settings = {});
    ~HarvestRig();

    // A plant template: PlantLogic and a trigger sphere on the plant layer.
    GameObject* PlantTemplate();
    // A field of markers at `positions`, named `names` (default "Cell 1"), instantiated now.
    TestCell* Field(const std::vector<Vec3>& positions, const std::vector<std::string>& names = {});
    // A car at `at` with `blades` blades across its nose (0.8 apart) and a collector.
    GameObject* Car(Vec3 at, int blades = 1);
    // A drop: DropObjBase, a dynamic body and a solid sphere, on the FruitDrop layer.
    GameObject* Drop(Vec3 at, Transform* parent = nullptr);
    // Ground slab whose top is y = 0, under an object named `parentName`.
    GameObject* Ground(const char* parentName = "Island Cell");

    // One frame of 1/50 s: exactly one physics step.
    void Frame() { engine.Frame(1.0 / 50.0); }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 50 + 0.5f); i < n; ++i) Frame();
    }

    Engine engine;
    GameObject* plantTemplate = nullptr;
    GameObject* car = nullptr;
    GameObject* dropParent = nullptr;
    GameObject* fullNotice = nullptr;
    PlayerMoveCtrl* move = nullptr;
    CollectLogic* collector = nullptr;
    std::vector<GameObject*> blades;
};

}  // namespace hi::test
