// The camera rig follows the car and switches between the home and the work view by the
// rig's z, moving and pitching the camera in two linear tweens.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "world/car/CameraCtrl.h"

namespace hi::test {
namespace {

// Sets up a car, a camera rig that follows it and two marker objects for the views, then steps the
// engine at 60 frames a second. The camera and both markers are children of the rig, so a view is
// a local position and stays valid while the rig travels. The tests move only the car: the rig
// closes on it over the following frames, and the rig's z then decides the view. Each move
// therefore needs a Run before its result can be read.
struct Rig {
    Rig() {
        target = engine.CreateGameObject("Car");
        target->transform()->SetPosition(Vec3(0, 0, 16.5f));
        rig = engine.CreateGameObject("CameraRig");
        rig->transform()->SetPosition(Vec3(0, 0, 16.5f));
        GameObject* cam = engine.CreateGameObject("Camera", rig->transform());
        // The same position as the home marker, so the first switch has no distance to cover. The
        // yaw of 20 and roll of 5 are there to show that the switch clears them.
        cam->transform()->SetLocalPosition(Vec3(0, 11, -7.7f));
        cam->transform()->SetLocalEulerAngles(Vec3(30, 20, 5));
        camera = cam->AddComponent<Camera>();
        GameObject* work = engine.CreateGameObject("WorkView", rig->transform());
        work->transform()->SetLocalPosition(Vec3(0, 13, -12.5f));
        GameObject* home = engine.CreateGameObject("HomeView", rig->transform());
        home->transform()->SetLocalPosition(Vec3(0, 11, -7.7f));
        ctrl = rig->AddComponent<CameraCtrl>();
        ctrl->m_Target = Ref<GameObject>(target);
        ctrl->m_Camera = Ref<Camera>(camera);
        ctrl->m_CameraPos1 = Ref<GameObject>(work);
        ctrl->m_CameraPos2 = Ref<GameObject>(home);
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a product just under a whole number
        // does not lose one: 0.05 s gives 3 frames and 0.5 s gives 30.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) engine.Frame(1.0 / 60);
    }
    Transform* cam() const { return camera->transform(); }

    // A member object, so it is already built when the constructor body creates the scene in it.
    Engine engine;
    GameObject* target = nullptr;
    GameObject* rig = nullptr;
    Camera* camera = nullptr;
    CameraCtrl* ctrl = nullptr;
};

TEST(CameraRig, StartsHomeAtOnceWithPitchAloneKept) {
    Rig r;
    r.Run(0.05f);
    EXPECT_EQ(r.ctrl->State(), CameraState::home);
    // Already at the home marker: a zero-length switch lands at once, yaw and roll forced to 0.
    Vec3 e = r.cam()->localEulerAngles();
    EXPECT_NEAR(e.x, CameraCtrl::kHomePitch, 0.01f);
    EXPECT_NEAR(std::fmod(e.y + 360, 360), 0, 0.01f);
    EXPECT_NEAR(std::fmod(e.z + 360, 360), 0, 0.01f);
}

// The two thresholds differ, 25 on the way out and 24 on the way back, so a car waiting near the
// border does not flip the view back and forth. The same stretch is tested from both sides: at
// 24.5 the view is still home, and at 24.2 it is still work.
TEST(CameraRig, FollowsTheCarAndSwitchesViewsWithAGapBetween) {
    Rig r;
    r.Run(0.1f);
    r.target->transform()->SetPosition(Vec3(0, 0, 24.5f));
    r.Run(3);
    EXPECT_NEAR(r.rig->transform()->position().z, 24.5f, 0.01f) << "the rig closes on the car";
    EXPECT_EQ(r.ctrl->State(), CameraState::home) << "between 24 and 25 the view stays";
    r.target->transform()->SetPosition(Vec3(2, 0, 40));
    r.Run(0.5f);
    EXPECT_EQ(r.ctrl->State(), CameraState::work);
    // The move takes distance / 12 s: (2, 4.8) apart, about 0.43 s.
    r.Run(1);
    // Local to the rig, so the rig's own travel towards the car at z 40 does not enter the
    // comparison with the work marker.
    Vec3 p = r.cam()->localPosition();
    EXPECT_NEAR(p.y, 13, 1e-3f);
    EXPECT_NEAR(p.z, -12.5f, 1e-3f);
    EXPECT_NEAR(r.cam()->localEulerAngles().x, 46, 0.01f);
    r.target->transform()->SetPosition(Vec3(0, 0, 24.2f));
    r.Run(3);
    EXPECT_EQ(r.ctrl->State(), CameraState::work) << "not below 24 yet";
    r.target->transform()->SetPosition(Vec3(0, 0, 10));
    // Long enough for the rig to drop below 24 and for the tween home to finish, since the pitch
    // is read at its final value.
    r.Run(2);
    EXPECT_EQ(r.ctrl->State(), CameraState::home);
    EXPECT_NEAR(r.cam()->localEulerAngles().x, CameraCtrl::kHomePitch, 0.01f);
}

}  // namespace
}  // namespace hi::test
