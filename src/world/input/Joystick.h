#pragma once
// The on-screen joystick: a finger on its base becomes a 2-vector (each axis −1..1, length at
// most 1), announced through three static notifications (press, drag, release).

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Signal.h"
#include "platform/ui/PointerEvents.h"

namespace hi {

class Camera;
class Canvas;
class RectTransform;

enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    static inline Signal<> OnJoystickPress;
    static inline Signal<> OnJoystickRelease;
    static inline Signal<Vec2> OnJoystickDrag;

    void Start() override;
    void Update() override;
    void Reflect(FieldVisitor& v) override;

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

    float Horizontal() const;
    float Vertical() const;
    Vec2 Direction();
    float HandleRange() const { return handleRange; }
    void SetHandleRange(float v) { handleRange = v < 0 ? -v : v; }
    float DeadZone() const { return deadZone; }
    void SetDeadZone(float v) { deadZone = v < 0 ? -v : v; }
    AxisOptions GetAxisOptions() const { return axisOptions; }
    void SetAxisOptions(AxisOptions a) { axisOptions = a; }
    bool SnapX() const { return snapX; }
    void SetSnapX(bool on) { snapX = on; }
    bool SnapY() const { return snapY; }
    void SetSnapY(bool on) { snapY = on; }
    Vec2 Input() const { return input; }

    // Where a finger must touch, in window pixels (top-left origin), to push the stick by
    // `direction` (its length in base radii): the path scenario drags and the bot use.
    Vec2 ScreenPointFor(Vec2 direction) const;

    Ref<RectTransform> background;
    Ref<RectTransform> handle;

protected:
    virtual void HandleInput(float magnitude, Vec2 normalised, Vec2 radius, Camera* camera);
    void FormatInput();
    float SnapFloat(float value, AxisOptions snapAxis) const;

    float handleRange = 1;
    float deadZone = 0;
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;

private:
    // The base's centre and radius in UI space (pixels, bottom-left origin).
    bool BaseGeometry(Vec2& centre, Vec2& radius) const;

    // The floating joystick (a comfort setting): the touch area grows to the screen's lower two
    // thirds and the base comes to where the finger lands, back home when it lifts.
    void ApplyFloating();
    // Where the base rests: its authored place, or on a landscape screen the lower corner on
    // the side of the player's hand, so that the car in the middle stays clear.
    Vec2 RestingBase() const;
    bool floating = false;

    // The desktop's other ways to drive: arrow keys or WASD (full tilt, eight directions)
    // and a gamepad's left stick past the dead zone, raised as the same notifications as a
    // finger on the base. A finger on the base wins; letting go of all of them is a release.
    void DriveByKeysAndPad();
    Vec2 KeysAndPadDirection() const;
    bool held = false;  // a finger is on the joystick
    bool keyDriving = false;
    std::uint64_t appliedSerial = 0;
    Vec2 appliedCanvas{};
    Vec2 homeAnchorMax{}, homeSizeDelta{}, homeBase{};

    Vec2 _Direction{};
    Ref<RectTransform> baseRect;
    Ref<Canvas> canvas;
    Camera* cam = nullptr;
    Vec2 input{};
};

}  // namespace hi
