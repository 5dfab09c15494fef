// The camera's projection follows the world's axes (y up, z forward, x right) and maps points
// to screen pixels with the origin at the top left, as pointers and the UI use.

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"

namespace hi::test {
namespace {

TEST(CameraProjection, WorldPointsLandWhereTheScreenShowsThem) {
    Engine engine;
    GameObject* go = engine.CreateGameObject("Camera");
    go->transform()->SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = 90;
    const Vec2 screen{540, 960};
    EXPECT_EQ(Camera::main(), cam);

    struct Case {
        const char* what;
        Vec3 world;
        Vec3 expected;  // pixels, and the depth in front of the camera
    } cases[] = {
        {"straight ahead", {0, 0, 0}, {270, 480, 10}},
        // A 90 degree vertical view reaches +-10 at a depth of 10: the top edge.
        {"top edge", {0, 10, 0}, {270, 0, 10}},
        {"right, half the height away", {5, 0, 0}, {270 + 5.0f / 10 * 480, 480, 10}},
        {"further is smaller", {5, 0, 10}, {270 + 5.0f / 20 * 480, 480, 20}},
    };
    for (const auto& c : cases) {
        Vec3 p = cam->WorldToScreenPoint(c.world, screen);
        EXPECT_NEAR(p.x, c.expected.x, 0.01f) << c.what;
        EXPECT_NEAR(p.y, c.expected.y, 0.01f) << c.what;
        EXPECT_NEAR(p.z, c.expected.z, 0.01f) << c.what;
    }
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -20}, screen).z, 0) << "behind the camera";

    go->transform()->SetEulerAngles({0, 90, 0});  // now looking along +x
    Vec3 p = cam->WorldToScreenPoint({10, 0, -10}, screen);
    EXPECT_NEAR(p.x, 270, 0.01f);
    EXPECT_NEAR(p.z, 10, 0.01f);

    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr) << "only enabled cameras count";
}

TEST(CameraProjection, TheMainCameraIsTheFirstInObjectOrderWhateverTheOrderOfEnabling) {
    Engine engine;
    auto* first = engine.CreateGameObject("First")->AddComponent<Camera>();
    auto* second = engine.CreateGameObject("Second")->AddComponent<Camera>();
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);  // enabled after the second, still created before it
    EXPECT_EQ(Camera::main(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), second) << "an inactive object's camera does not count";
}

}  // namespace
}  // namespace hi::test
