// The car's bodies: the chosen skin on activation, the skin announced on UI_SelectSkin after
// that, and the first body for an id beyond the bodies.

#include <gtest/gtest.h>

#include "events/EventManager.h"
#include "platform/scene/Engine.h"
#include "save/UserData.h"
#include "support/ScopedUserData.h"
#include "world/car/CarSkinLogic.h"

namespace hi::test {
namespace {

TEST(CarSkins, TheAnnouncedSkinsBodyIsTheOnlyOneShown) {
    Engine engine;
    GameObject* car = engine.CreateGameObject("Car");
    car->SetActive(false);
    auto* skins = car->AddComponent<CarSkinLogic>();
    for (int i = 0; i < 4; ++i)
        skins->CarSkinList.emplace_back(engine.CreateGameObject("Skin", car->transform()));
    ScopedUserData progress;
    progress.data().SelectSkin(3);
    car->SetActive(true);
    EXPECT_EQ(skins->ShownSkinIndex(), 2) << "the chosen skin from the start";
    struct Case {
        int id, shown;
    } cases[] = {{1, 0}, {4, 3}, {2, 1}, {5, 0}, {9, 0}};
    for (const Case& c : cases) {
        EventManager::Instance().Broadcast(EventDefine::UI_SelectSkin, {c.id});
        EXPECT_EQ(skins->ShownSkinIndex(), c.shown) << c.id;
        int shown = 0;
        for (auto& body : skins->CarSkinList) shown += body->activeSelf();
        EXPECT_EQ(shown, 1);
    }
    car->SetActive(false);
    EventManager::Instance().Broadcast(EventDefine::UI_SelectSkin, {2});
    EXPECT_EQ(skins->ShownSkinIndex(), 0) << "an inactive car does not listen";
}

}  // namespace
}  // namespace hi::test
