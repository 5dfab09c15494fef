/*
 * Assembles plants, a car, drops and ground out of engine objects, so a test can run a harvest
 * without loading a scene. Field builds an asset with markers and hands an instantiated copy to a
 * LevelManager, while Car, Drop and Ground create live objects directly. Car also leaves pointers
 * to its main parts in the rig's members, where tests reach them between frames. A second call to
 * Car replaces those pointers but adds to the list of blades.
 */
#include "support/HarvestRig.h"

#include "config/ConstantDefine.h"
#include "economy/Balance.h"
#include "economy/DropObjBase.h"
#include "economy/cargo/CollectLogic.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "world/car/PlayerLogic.h"
#include "world/car/PlayerMoveCtrl.h"
#include "world/car/SawLogic.h"
#include "world/field/LevelManager.h"
#include "world/field/PlantLogic.h"
#include "world/field/TestCell.h"

namespace hi::test {

// The callback is bound to this object's address, so a log must not be moved while it is
// subscribed.
EventLog::EventLog(EventDefine id) : id_(id) {
    subscription_ = EventManager::Instance().Subscribe(id_, CallBack::Bind<&EventLog::On>(this));
}

// The asset folder and gravity are settings of the whole process, so each rig sets them again
// instead of relying on what ran before.
HarvestRig::HarvestRig(EngineSettings settings) : engine(settings) {
    Resources::SetBaseDir(HI_ASSETS_DIR);
    Physics::SetGravity(Vec3(0, -9.81f, 0));
}

HarvestRig::~HarvestRig() = default;

GameObject* HarvestRig::PlantTemplate() {
    // Built once per rig, so several fields share one template.
    if (plantTemplate) return plantTemplate;
    plantTemplate = engine.CreateAssetObject("Plant");
    plantTemplate->SetLayer(10);
    plantTemplate->AddComponent<PlantLogic>();
    auto* trigger = plantTemplate->AddComponent<SphereCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(0.35f);
    trigger->SetCenter(Vec3(0, 0.3f, 0));
    return plantTemplate;
}

TestCell* HarvestRig::Field(const std::vector<Vec3>& positions, const std::vector<std::string>& names) {
    GameObject* asset = engine.CreateAssetObject("Field");
    auto* cell = asset->AddComponent<TestCell>();
    // All five fields point to the same template, so whichever of them a marker leads to, the same
    // plant comes out.
    cell->m_RockCell1 = Ref<GameObject>(PlantTemplate());
    cell->m_RockCell2 = cell->m_RockCell1;
    cell->m_RockCell3 = cell->m_RockCell1;
    cell->m_RockCell4 = cell->m_RockCell1;
    cell->m_RockCell5 = cell->m_RockCell1;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Names may be fewer than positions: with three positions and one name, the second and
        // third markers are called "Cell 1".
        GameObject* marker = engine.CreateAssetObject(i < names.size() ? names[i] : "Cell 1");
        marker->transform()->SetParent(asset->transform(), false);
        marker->transform()->SetLocalPosition(positions[i]);
    }
    GameObject* level = engine.CreateGameObject("LevelManager");
    auto* manager = level->AddComponent<LevelManager>();
    // The markers are already attached, so the copy includes them. The caller gets the copy's
    // cell, not the asset's.
    GameObject* copy = engine.Instantiate(asset, level->transform());
    manager->UseLevel(copy);
    return copy->GetComponent<TestCell>();
}

GameObject* HarvestRig::Car(Vec3 at, int bladeCount) {
    car = engine.CreateGameObject("Car");
    car->SetLayer(3);
    car->transform()->SetPosition(at);
    auto* body = car->AddComponent<Rigidbody>();
    // Without gravity and with height and rotation frozen, the car stays level at the height it
    // was given.
    body->SetUseGravity(false);
    body->SetMass(40);
    body->SetConstraints(kFreezePositionY | kFreezeRotation);
    auto* hull = car->AddComponent<BoxCollider>();
    hull->SetSize(Vec3(1.4f, 0.9f, 2.0f));
    hull->SetCenter(Vec3(0, 0.55f, 0));
    move = car->AddComponent<PlayerMoveCtrl>();
    auto* logic = car->AddComponent<PlayerLogic>();
    GameObject* sets = engine.CreateGameObject("SawLevel", car->transform());
    GameObject* set = engine.CreateGameObject("Saw1", sets->transform());
    logic->m_SawLevelParent = Ref<GameObject>(sets);
    for (int i = 0; i < bladeCount; ++i) {
        GameObject* blade = engine.CreateGameObject("Blade", set->transform());
        blade->SetLayer(LayerNumber(PhysicsLayer::Blade));
        // Centres the row on the car: three blades sit at x = -0.8, 0 and 0.8, two at -0.4 and
        // 0.4. A radius of 0.6 makes neighbours overlap, leaving no gap between them.
        blade->transform()->SetLocalPosition(
            Vec3(0.8f * (static_cast<float>(i) - (bladeCount - 1) / 2.0f), 0.3f, 1.5f));
        auto* s = blade->AddComponent<SphereCollider>();
        s->SetIsTrigger(true);
        s->SetRadius(0.6f);
        blade->AddComponent<SawLogic>();
        blades.push_back(blade);
    }
    // As in the main scene: the collector has a layer of its own that meets only drops.
    GameObject* collect = engine.CreateGameObject("Collector", car->transform());
    collect->SetLayer(11);
    Physics::IgnoreLayerCollision(11, 0);
    auto* zone = collect->AddComponent<BoxCollider>();
    zone->SetIsTrigger(true);
    zone->SetSize(Vec3(3.4f, 1.6f, 4.0f));
    zone->SetCenter(Vec3(0, 0.6f, 0));
    dropParent = engine.CreateGameObject("DropParent", car->transform());
    dropParent->transform()->SetLocalPosition(Vec3(0, 1, -0.45f));
    fullNotice = engine.CreateGameObject("FullNotice", dropParent->transform());
    // Starts inactive, so finding it active later means that something switched it on.
    fullNotice->SetActive(false);
    collector = collect->AddComponent<CollectLogic>();
    collector->m_DropParent = Ref<GameObject>(dropParent);
    collector->m_FullNotice = Ref<GameObject>(fullNotice);
    return car;
}

GameObject* HarvestRig::Drop(Vec3 at, Transform* parent) {
    GameObject* drop = engine.CreateGameObject("Drop", parent);
    drop->SetLayer(LayerNumber(PhysicsLayer::Drop));
    // Set in world space after parenting, so `at` does not depend on where the parent stands.
    drop->transform()->SetPosition(at);
    auto* body = drop->AddComponent<Rigidbody>();
    body->SetMass(0.2f);
    body->SetBounciness(0.3f);
    body->SetFriction(0.8f);
    drop->AddComponent<SphereCollider>()->SetRadius(0.2f);
    drop->AddComponent<DropObjBase>();
    return drop;
}

GameObject* HarvestRig::Ground(const char* parentName) {
    GameObject* parent = engine.CreateGameObject(parentName);
    GameObject* slab = engine.CreateGameObject("Tile", parent->transform());
    // The slab is 1 high, so a centre at -0.5 puts its top at 0. It reaches 30 to each side and
    // 100 forward and back.
    slab->transform()->SetPosition(Vec3(0, -0.5f, 0));
    slab->transform()->SetLocalScale(Vec3(60, 1, 200));
    slab->AddComponent<BoxCollider>();
    return slab;
}

}  // namespace hi::test
