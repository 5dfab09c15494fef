// The singleton bases: a plain one is built once on first read; a scene one follows its rule
// (registered by itself, found or created, or created to last) and reads a destroyed
// instance as absent.

#include <gtest/gtest.h>

#include "events/Singleton.h"
#include "events/SingletonMono.h"
#include "platform/scene/Engine.h"

namespace hi {
namespace {

// Names no rule, so it gets the default one, which the next case expects to find an existing
// component first and create one only when there is none.
class Manager final : public SingletonMono<Manager> {};

TEST(Singletons, SceneSingletonFindsOrCreates) {
    Engine engine;
    GameObject* placed = engine.CreateGameObject("Placed");
    Manager* m = placed->AddComponent<Manager>();
    // Counted after the object is placed, so any growth can only come from reading the instance.
    std::size_t before = engine.ObjectCount();
    EXPECT_EQ(Manager::Instance(), m);
    EXPECT_EQ(engine.ObjectCount(), before) << "an existing component creates nothing";
    Ref<Manager> old(m);
    engine.Destroy(placed);
    // The checks wait until a frame has run, so they do not depend on Destroy taking effect at
    // once.
    engine.Frame(0.02);
    EXPECT_FALSE(old);
    Manager* made = Manager::Instance();
    ASSERT_NE(made, nullptr);
    // The name tells a created object from a found one, which was called "Placed". Comparing
    // addresses with the old component would prove little, as memory can be reused.
    EXPECT_EQ(made->gameObject()->name(), "New Game Object");
    EXPECT_EQ(Manager::Instance(), made);
}

class Registered final : public SingletonMono<Registered, SingletonRule::SelfRegistered> {
public:
    // Under this rule the registration is what makes Instance() non-null; a class that leaves it
    // out would keep reading as null.
    void Awake() override { RegisterInstance(); }
};

TEST(Singletons, SelfRegisteredSceneSingletonIsNullUntilItAwakesAndAfterItIsDestroyed) {
    Engine engine;
    EXPECT_EQ(Registered::Instance(), nullptr) << "reading it neither searches nor creates";
    std::size_t before = engine.ObjectCount();
    EXPECT_EQ(engine.ObjectCount(), before);
    GameObject* go = engine.CreateGameObject("Registered");
    // No frame runs between this and the next read, so Awake must have run by the time
    // AddComponent returns.
    Registered* r = go->AddComponent<Registered>();
    EXPECT_EQ(Registered::Instance(), r);
    engine.Destroy(go);
    engine.Frame(0.02);
    EXPECT_EQ(Registered::Instance(), nullptr);
}

class Lasting final : public SingletonMono<Lasting, SingletonRule::CreateLasting> {
public:
    // The name given to the created object, in place of the "New Game Object" seen under the
    // default rule.
    static constexpr const char* kSingletonName = "Lasting";
};

TEST(Singletons, LastingSceneSingletonIsCreatedOnceUnderItsName) {
    Engine engine;
    Lasting* a = Lasting::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->name(), "Lasting");
    std::size_t after = engine.ObjectCount();
    EXPECT_EQ(Lasting::Instance(), a);
    EXPECT_EQ(engine.ObjectCount(), after) << "a second read creates nothing";
}

class Plain final : public SingletonBase<Plain> {
public:
    // Counts constructions over the whole run; forgetting the instance does not set it back, hence
    // the 2 at the end.
    static inline int built = 0;
    static void Forget() { ForgetInstance(); }

private:
    // The constructor is private, so the base needs friendship to build the object.
    friend class SingletonBase<Plain>;
    Plain() { ++built; }
};

TEST(Singletons, PlainSingletonIsBuiltOnceOnFirstRead) {
    EXPECT_FALSE(Plain::HasInstance());
    EXPECT_EQ(Plain::built, 0) << "nothing is built before the first read";
    Plain& a = Plain::Instance();
    Plain& b = Plain::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(Plain::built, 1);
    EXPECT_TRUE(Plain::HasInstance());
    Plain::Forget();
    EXPECT_FALSE(Plain::HasInstance());
    Plain::Instance();
    EXPECT_EQ(Plain::built, 2) << "after a reset the next read builds anew";
    Plain::Forget();
}

}  // namespace
}  // namespace hi
