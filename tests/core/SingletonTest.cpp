// The scene singleton finds an existing component, or makes one when there is none.

#include <gtest/gtest.h>

#include "core/Singleton.h"

namespace hi {
namespace {

// Checks two ways to reach one shared object: a scene component that is looked up and, when
// absent, made together with a game object, and a plain object built on first use and counted
// through a static.
class Manager final : public SingletonMono<Manager> {};

TEST(Singletons, SceneSingletonFindsOrCreates) {
    Engine engine;
    GameObject* placed = engine.CreateGameObject("Placed");
    Manager* m = placed->AddComponent<Manager>();
    std::size_t before = engine.ObjectCount();
    EXPECT_EQ(Manager::Instance(), m);
    EXPECT_EQ(engine.ObjectCount(), before) << "an existing component creates nothing";
    // This handle is taken while the component is alive; after the destroy and one frame it tests
    // false, and m must not be dereferenced.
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
    static inline int built = 0;
    Plain() { ++built; }
};

TEST(Singletons, PlainSingletonIsBuiltOnce) {
    EXPECT_EQ(Plain::built, 0) << "nothing is built before the first use";
    Plain& a = SingletonBase<Plain>::Instance();
    Plain& b = SingletonBase<Plain>::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(Plain::built, 1);
}

}  // namespace
}  // namespace hi
