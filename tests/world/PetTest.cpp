// Pets in the world: they hang back until the car is more than 7 units away on the ground,
// glide after it facing it until within 5, owned pets show when the farm is on, and a bought
// pet appears beside the car with a burst that goes away.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "config/ABTestManager.h"
#include "platform/render/Animator.h"
#include "platform/sdk/PublisherSdk.h"
#include "save/UserData.h"
#include "support/HarvestRig.h"
#include "support/ScopedUserData.h"
#include "world/car/PlayerLogic.h"
#include "world/pets/PetBase.h"
#include "world/pets/PetManager.h"

namespace hi::test {
namespace {

void SetFarm(bool on) {
    PublisherSdk::Get().SetRemoteValues(std::map<std::string, int>{{"FarmSwitch", on ? 1 : 0}});
    ABTestManager::Instance()->OnVelmoraReadyEvent();
}

float GroundDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

struct PetRig {
    PetRig() {
        player = engine.CreateGameObject("Car");
        pet = engine.CreateGameObject("Pet");
        model = engine.CreateGameObject("Model", pet->transform());
        logic = pet->AddComponent<PetBase>();
        logic->m_Player = Ref<GameObject>(player);
        logic->m_AnimCtr = Ref<Animator>(model->AddComponent<Animator>());
    }
    void Frame() { engine.Frame(1.0 / 60.0); }

    Engine engine;
    GameObject* player;
    GameObject* pet;
    GameObject* model;
    PetBase* logic;
};

TEST(Pets, HangBackInsideSevenUnitsAndFollowUntilUnderFive) {
    PetRig rig;
    rig.pet->transform()->SetPosition(Vec3(0, 5, -6));
    for (int i = 0; i < 120; ++i) rig.Frame();
    EXPECT_EQ(rig.pet->transform()->position(), Vec3(0, 5, -6)) << "6 units away and idle: it stays";
    EXPECT_EQ(rig.logic->m_AnimCtr->currentState(), "Fly");

    // The car drives off to 7.01 units (ground distance; the pet's height does not count).
    rig.player->transform()->SetPosition(Vec3(0, 0, 1.01f));
    int frames = 0;
    do {
        const float before =
            GroundDistance(rig.pet->transform()->position(), rig.player->transform()->position());
        rig.Frame();
        ++frames;
        // It keeps following while a frame starts 5 or more units away, and stops in the first
        // frame that starts under 5.
        ASSERT_EQ(rig.logic->IsFollow(), before >= 5) << "frame " << frames << " from " << before;
    } while (rig.logic->IsFollow() && frames < 200);
    EXPECT_FALSE(rig.logic->IsFollow()) << "stopped within 200 frames";
    EXPECT_NEAR(frames, 68, 2) << "a fixed 0.5 % of the way per frame";
    const Vec3 at = rig.pet->transform()->position();
    EXPECT_LT(GroundDistance(at, rig.player->transform()->position()), 5);
    EXPECT_GT(GroundDistance(at, rig.player->transform()->position()), 4.95f);
    EXPECT_LT(at.y, 5) << "it sinks toward the car's height too";
    // It faces the car.
    const Vec3 toCar = (rig.player->transform()->position() - at).Normalized();
    EXPECT_GT(Dot(rig.pet->transform()->forward(), toCar), 0.999f);

    // Between 5 and 7 an idle pet stays idle again.
    rig.player->transform()->SetPosition(at + Vec3(0, 0, 6.5f));
    for (int i = 0; i < 30; ++i) rig.Frame();
    EXPECT_EQ(rig.pet->transform()->position(), at);
}

struct PetWorld : HarvestRig {
    PetWorld() {
        Car(Vec3(3, 0, 8));
        GameObject* managerObj = engine.CreateGameObject("PetManager");
        managerObj->SetActive(false);
        manager = managerObj->AddComponent<PetManager>();
        for (int i = 0; i < 6; ++i) {
            GameObject* pet = engine.CreateGameObject("Pet", managerObj->transform());
            pet->SetActive(false);
            pets.push_back(pet);
            manager->PetList.emplace_back(pet);
        }
        effect = engine.CreateAssetObject("Burst");
        manager->m_UnlockEffect = Ref<GameObject>(effect);
    }

    PetManager* manager = nullptr;
    std::vector<GameObject*> pets;
    GameObject* effect = nullptr;
};

TEST(Pets, OwnedPetsShowWhenTheFarmIsOnAndABoughtPetAppearsBehindTheCarWithABurst) {
    for (bool farm : {false, true}) {
        SCOPED_TRACE(farm);
        PetWorld world;
        SetFarm(farm);
        ScopedUserData progress;
        UserData& data = progress.data();
        data.AddPet(2);
        world.manager->gameObject()->SetActive(true);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(world.pets[i]->activeSelf(), farm && data.GetPetInfo(i) != nullptr) << "pet " << i;

        // A pet not owned is ignored; an owned one is put 5 up and 5 behind the car, with its
        // burst at the same spot, whatever the farm switch says.
        const int unowned = data.GetPetInfo(4) ? -1 : 4;
        if (unowned >= 0) {
            EventManager::Instance().Broadcast(EventDefine::data_unlockPet, {unowned});
            EXPECT_FALSE(world.pets[unowned]->activeSelf());
        }
        EventManager::Instance().Broadcast(EventDefine::data_unlockPet, {2});
        EXPECT_TRUE(world.pets[2]->activeSelf());
        EXPECT_EQ(world.pets[2]->transform()->position(), Vec3(3, 5, 3));
        Transform* holder = world.manager->transform();
        ASSERT_EQ(holder->childCount(), 7) << "six pets and one burst";
        GameObject* burst = holder->GetChild(6)->gameObject();
        EXPECT_EQ(burst->transform()->position(), Vec3(3, 5, 3));
        EXPECT_TRUE(burst->activeSelf());
        Ref<GameObject> gone(burst);
        world.Run(2.1f);
        EXPECT_FALSE(gone) << "the burst removes itself after 2 s";
    }
}

}  // namespace
}  // namespace hi::test
