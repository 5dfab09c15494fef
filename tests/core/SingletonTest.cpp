// The scene singleton finds an existing component, or makes one when there is none.

#include <gtest/gtest.h>

#include "core/Singleton.h"

namespace hi {
namespace {

class Manager final : public SingletonMono<Manager> {};

TEST(Singletons, SceneSingletonFindsOrCreates) {
    Engine engine;
    GameObject* placed = engine.CreateGameObject("Placed");
    Manager* m = placed->AddComponent<Manager>();
    std::size_t before = engine.ObjectCount();
    EXPECT_EQ(Manager::Instance(), m);
    EXPECT_EQ(engine.ObjectCount(), before) << "an existing component creates nothing";
    Ref<Manager> old(m);
    engine.Destroy(placed);
    engine.Frame(0.02);
    EXPECT_FALSE(old);
    Manager* made = Manager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "New Game Object");
    EXPECT_EQ(Manager::Instance(), made);
}

struct Plain {
    int n = 0;
};

TEST(Singletons, PlainSingletonIsBuiltOnce) {
    Plain& a = SingletonBase<Plain>::Instance();
    a.n = 4;
    EXPECT_EQ(SingletonBase<Plain>::Instance().n, 4);
}

}  // namespace
}  // namespace hi
