// A service a lower layer finds through its interface: found while its registration lives,
// the newest registration wins, and a destroyed provider is never found.

#include <gtest/gtest.h>

#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Service.h"

namespace hi {
namespace {

class Lamp : public Service<Lamp> {
public:
    virtual ~Lamp() = default;
    virtual int Brightness() const = 0;
};

struct FixedLamp final : Lamp {
    explicit FixedLamp(int b) : b(b) {}
    int Brightness() const override { return b; }
    int b;
};

TEST(Service, TheNewestRegistrationIsFoundWhileItLives) {
    FixedLamp older(1), newer(2);
    ASSERT_EQ(Lamp::Current(), nullptr) << "nothing registered yet";
    Connection olderReg = Lamp::Register(&older);
    EXPECT_EQ(Lamp::Current(), &older);
    {
        Connection newerReg = Lamp::Register(&newer);
        EXPECT_EQ(Lamp::Current(), &newer) << "two providers: the newer one is found";
        olderReg.Reset();
        EXPECT_EQ(Lamp::Current(), &newer) << "an older registration ending leaves the newer alone";
        olderReg = Lamp::Register(&older);
        EXPECT_EQ(Lamp::Current(), &older);
        Connection moved = std::move(olderReg);
        EXPECT_EQ(Lamp::Current(), &older) << "a moved registration still holds";
        olderReg = std::move(moved);
    }
    EXPECT_EQ(Lamp::Current(), &older) << "the newer registration was overtaken before it ended";
    Connection newerReg = Lamp::Register(&newer);
    newerReg.Reset();
    EXPECT_EQ(Lamp::Current(), nullptr) << "the newest ending leaves none, though an older provider lives";
    olderReg.Reset();
    EXPECT_EQ(Lamp::Current(), nullptr);
}

// A scene provider keeps its registration as a member, so it ends when the engine removes it.
class LampComponent final : public Component, public Lamp {
public:
    void Awake() override { registration = Register(this); }
    int Brightness() const override { return 7; }

private:
    Connection registration;
};

TEST(Service, ADestroyedSceneProviderIsNeverFound) {
    Engine engine;
    GameObject* go = engine.CreateGameObject("Lamp");
    LampComponent* lamp = go->AddComponent<LampComponent>();
    ASSERT_EQ(Lamp::Current(), lamp);
    engine.Destroy(go);
    engine.Frame(0.02);
    EXPECT_EQ(Lamp::Current(), nullptr);
}

}  // namespace
}  // namespace hi
