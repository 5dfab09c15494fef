// Animator states are procedural clips on the local pose: they move the object while they
// play, run headless, add to what the game does to the pose and leave it clean when done.

#include <gtest/gtest.h>

#include "platform/render/Animator.h"
#include "platform/render/ParticleBurst.h"
#include "platform/scene/Engine.h"

namespace hi::test {
namespace {

// Steps a headless engine by hand, a sixtieth of a second at a time, and compares an object's
// local pose before, during and after a clip or burst. Nothing advances between Frame calls, so
// each test picks its exact moment by counting frames. Clips start through Play or by enabling the
// object, and Stop takes their offset out of the pose again.
constexpr double kFrame = 1.0 / 60;

struct Pose {
    Vec3 p;
    Quat r;
    Vec3 s;
};

Pose PoseOf(const Transform* t) {
    return {t->localPosition(), t->localRotation(), t->localScale()};
}

// Compares the length of the difference, not each axis, and leaves room for float rounding.
bool Near(Vec3 a, Vec3 b, float eps = 1e-4f) {
    return (a - b).Magnitude() < eps;
}

// The framework builds a new fixture for each test, so objects and the time scale never carry
// over.
class Animators : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(Animators, EachClipMovesThePoseAndOneShotsRestoreItExactly) {
    struct Case {
        const char* state;
        float runFor;  // seconds
        bool loops;
    } cases[] = {{"PlantShake", 0.3f, false}, {"UIFullAnim", 0.6f, false}, {"Fly", 3.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        GameObject* go = engine.CreateGameObject("Animated");
        go->transform()->SetLocalPosition({1, 2, 3});
        go->transform()->SetLocalScale({2, 2, 2});
        auto* anim = go->AddComponent<Animator>();
        engine.Frame(kFrame);
        // Taken before Play, so it holds the pose without any clip offset.
        Pose rest = PoseOf(go->transform());

        anim->Play(c.state);
        bool moved = false;
        // Five frames beyond the clip's length: 0.3 s gives 18 + 5 = 23 frames, enough for a
        // one-shot to end.
        for (int f = 0; f < static_cast<int>(c.runFor / kFrame) + 5; ++f) {
            engine.Frame(kFrame);
            Pose now = PoseOf(go->transform());
            // Gathered over all frames, because a one-shot is back at rest by the last one.
            moved |= !Near(now.p, rest.p) || !Near(now.s, rest.s) || Angle(now.r, rest.r) > 0.1f;
        }
        EXPECT_TRUE(moved);
        EXPECT_EQ(anim->isPlaying(), c.loops);
        // The name stays readable even after a one-shot has ended.
        EXPECT_EQ(anim->currentState(), c.state);
        anim->Stop();
        Pose after = PoseOf(go->transform());
        EXPECT_TRUE(Near(after.p, rest.p));
        EXPECT_TRUE(Near(after.s, rest.s));
        EXPECT_LT(Angle(after.r, rest.r), 0.01f);
    }
}

TEST_F(Animators, FlyAddsToTheGamesOwnMovement) {
    GameObject* pet = engine.CreateGameObject("Pet");
    auto* anim = pet->AddComponent<Animator>();
    anim->Play("Fly");
    for (int f = 0; f < 50; ++f) {
        // Moves the pet while the last frame's clip offset is still in its pose; 50 steps of 0.1
        // must leave exactly 5 after Stop.
        pet->transform()->Translate({0.1f, 0, 0}, Space::World);
        engine.Frame(kFrame);
    }
    anim->Stop();
    EXPECT_TRUE(Near(pet->transform()->localPosition(), {5, 0, 0})) << "the game's moves are kept";
}

TEST_F(Animators, DefaultStateUnknownStatesAndPausedTime) {
    GameObject* go = engine.CreateGameObject("Still");
    // Inactive while it is set up, so that enabling finds defaultState already filled in.
    go->SetActive(false);
    auto* anim = go->AddComponent<Animator>();
    anim->defaultState = "Fly";
    go->SetActive(true);
    EXPECT_TRUE(anim->isPlaying()) << "the default state plays on enable";

    engine.SetTimeScale(0);
    Vec3 before = go->transform()->localPosition();
    for (int f = 0; f < 10; ++f) engine.Frame(kFrame);
    EXPECT_EQ(go->transform()->localPosition(), before) << "clips run in game time";
    engine.SetTimeScale(1);

    // An unknown name still ends the running Fly and takes its offset away.
    anim->Play("NoSuchState");
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(Near(go->transform()->localPosition(), {0, 0, 0}));
    EXPECT_FALSE(Animator::HasState("NoSuchState"));
    EXPECT_TRUE(Animator::HasState("PlantShake"));
}

TEST_F(Animators, BurstsPlayOnEnableAndDieAtTheirLifetime) {
    GameObject* go = engine.CreateGameObject("Burst");
    go->SetActive(false);
    go->transform()->SetPosition({0, 1, 0});
    auto* burst = go->AddComponent<ParticleBurst>();
    burst->count = 8;
    burst->lifetime = 0.5f;
    EXPECT_FALSE(burst->isPlaying());
    go->SetActive(true);
    ASSERT_EQ(burst->particles().size(), 8u);
    engine.Frame(kFrame);
    for (const Particle& p : burst->particles()) EXPECT_GT(p.position.y, 1.0f) << "thrown upward first";
    // 28 frames in all make about 0.47 s, just short of the 0.5 s lifetime; four more make 0.53 s.
    for (int f = 0; f < 27; ++f) engine.Frame(kFrame);
    EXPECT_TRUE(burst->isPlaying());
    for (int f = 0; f < 4; ++f) engine.Frame(kFrame);
    EXPECT_FALSE(burst->isPlaying());
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(burst->particles().size(), 8u) << "every enable plays again";
}

}  // namespace
}  // namespace hi::test
