// The joystick under a finger: pointer presses and drags routed by the UI become a direction
// on the joystick's notifications.

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIModule.h"
#include "world/input/FixedJoystick.h"

namespace hi::test {
namespace {

// The joystick as the main scene lays it out: a touch area over the lower screen with the
// base (radius 180 canvas units) near its bottom.
struct JoystickScreen {
    // Input is reset here and again in the destructor because its state is static: a finger left
    // down by one test would otherwise still be there for the next.
    JoystickScreen() {
        Input::Reset();
        Input::SetScreenSize(Vec2(540, 960));
        UIModule::Install(engine);
        GameObject* canvas = engine.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* area = engine.CreateGameObject("FixedJoystick", canvas->transform());
        auto* areaRect = area->AddComponent<RectTransform>();
        areaRect->SetAnchorMin(Vec2(0, 0));
        areaRect->SetAnchorMax(Vec2(1, 0.42f));
        // With the anchors spread, a zero size delta makes the area fill exactly the span between
        // them: full width, lowest 42 % of the canvas.
        areaRect->SetSizeDelta(Vec2(0, 0));
        area->AddComponent<Image>();
        stick = area->AddComponent<FixedJoystick>();
        GameObject* base = engine.CreateGameObject("Background", area->transform());
        baseRect = base->AddComponent<RectTransform>();
        baseRect->SetAnchorMin(Vec2(0.5f, 0));
        baseRect->SetAnchorMax(Vec2(0.5f, 0));
        // Both anchors are the same point here, so the size delta is the whole size: 360 across
        // gives the radius of 180.
        baseRect->SetSizeDelta(Vec2(360, 360));
        baseRect->SetAnchoredPosition(Vec2(0, 380));
        GameObject* knob = engine.CreateGameObject("Handle", base->transform());
        handle = knob->AddComponent<RectTransform>();
        handle->SetSizeDelta(Vec2(150, 150));
        stick->background = Ref<RectTransform>(baseRect);
        stick->handle = Ref<RectTransform>(handle);
        // The three callbacks write into this object's vectors, so a test can check the order of
        // the notifications as well as their values.
        listeners.push_back(Joystick::OnJoystickPress.Add([this] { events.push_back("press"); }));
        listeners.push_back(Joystick::OnJoystickDrag.Add([this](Vec2 d) {
            events.push_back("drag");
            directions.push_back(d);
        }));
        listeners.push_back(Joystick::OnJoystickRelease.Add([this] { events.push_back("release"); }));
        // One frame runs before any touch, so At() measures a base that has been through a frame.
        engine.Frame(1.0 / 60);
    }
    ~JoystickScreen() {
        // The callbacks capture this, so they go before the members do. Members are destroyed in
        // reverse order, which would end directions and events ahead of listeners.
        listeners.clear();
        Input::Reset();
    }
    // Window pixels of the base's centre pushed by `d` base radii (screen y grows downward).
    Vec2 At(Vec2 d) const {
        Rect r = baseRect->ScreenRect();
        // Half the width is one radius: d = (0.5, 0) lands a quarter of the width right of the
        // centre, and d = (0, 2) a full height above it.
        return Vec2(r.center().x + d.x * r.width() / 2, r.center().y - d.y * r.height() / 2);
    }
    // Each call is one frame of the same pointer 0, so successive calls with down set act as one
    // finger held and moved; passing false lifts it at d.
    void Touch(Vec2 d, bool down = true) {
        Input::InjectPointer(0, At(d), down);
        engine.Frame(1.0 / 60);
        Input::EndFrame();
    }

    Engine engine;
    FixedJoystick* stick = nullptr;
    RectTransform* baseRect = nullptr;
    RectTransform* handle = nullptr;
    std::vector<Connection> listeners;
    std::vector<std::string> events;
    std::vector<Vec2> directions;
};

void ExpectNear(Vec2 a, Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 0.02f) << what;
    EXPECT_NEAR(a.y, b.y, 0.02f) << what;
}

TEST(Joystick, PressDragAndReleaseAnnounceTheDirection) {
    JoystickScreen s;
    s.Touch(Vec2(0.5f, 0));
    s.Touch(Vec2(0, 2));  // beyond the rim: the input is cut to length 1
    s.Touch(Vec2(0, 2), false);
    // The press frame announces a drag as well, hence two drags from two touches; the release adds
    // none.
    EXPECT_EQ(s.events, (std::vector<std::string>{"press", "drag", "drag", "release"}));
    ASSERT_EQ(s.directions.size(), 2u);
    ExpectNear(s.directions[0], Vec2(0.5f, 0), "inside the base the length is kept");
    ExpectNear(s.directions[1], Vec2(0, 1), "beyond the rim");
    EXPECT_EQ(s.stick->Input(), Vec2());
    EXPECT_EQ(s.handle->anchoredPosition(), Vec2()) << "the knob returns to the centre";
}

TEST(Joystick, KnobFollowsTheFingerWithinTheBase) {
    JoystickScreen s;
    // The length is exactly 1 (0.36 + 0.64), so nothing is cut and the knob should sit at (108,
    // -144) canvas units.
    s.Touch(Vec2(0.6f, -0.8f));
    Vec2 knob = s.handle->anchoredPosition();
    EXPECT_NEAR(knob.x, 0.6f * 180, 2);
    EXPECT_NEAR(knob.y, -0.8f * 180, 2);
}

TEST(Joystick, DeadZoneAxesAndSnapping) {
    struct Case {
        const char* what;
        float deadZone;
        AxisOptions axes;
        bool snap;
        // In base radii from the centre, as At() takes it.
        Vec2 touch;
        // Snapped axes are not scaled back to length 1, so a diagonal is (1, 1).
        Vec2 direction;
    } cases[] = {
        {"inside the dead zone: a zero direction is still announced",
         0.2f,
         AxisOptions::Both,
         false,
         {0.15f, 0},
         {0, 0}},
        {"just outside the dead zone", 0.2f, AxisOptions::Both, false, {0.3f, 0}, {0.3f, 0}},
        {"horizontal only", 0, AxisOptions::Horizontal, false, {0.4f, 0.5f}, {0.4f, 0}},
        {"vertical only", 0, AxisOptions::Vertical, false, {0.4f, 0.5f}, {0, 0.5f}},
        {"30 degrees off straight up snaps to both axes", 0, AxisOptions::Both, true, {0.5f, 0.866f}, {1, 1}},
        {"10 degrees off straight up snaps to up", 0, AxisOptions::Both, true, {0.17f, 0.98f}, {0, 1}},
        {"80 degrees off up snaps to the side", 0, AxisOptions::Both, true, {0.98f, 0.17f}, {1, 0}},
    };
    for (const auto& c : cases) {
        // A fresh screen per case keeps settings and recorded directions from carrying over.
        JoystickScreen s;
        s.stick->SetDeadZone(-c.deadZone);  // a set keeps the absolute value
        s.stick->SetAxisOptions(c.axes);
        s.stick->SetSnapX(c.snap);
        s.stick->SetSnapY(c.snap);
        s.Touch(c.touch);
        // Stops the test before directions[0] is read from an empty vector.
        ASSERT_EQ(s.directions.size(), 1u) << c.what;
        ExpectNear(s.directions[0], c.direction, c.what);
    }
}

}  // namespace
}  // namespace hi::test
