/*
 * Turns a finger, the keyboard or a gamepad stick into one shared `input` vector and announces it
 * through the static press, drag and release signals. Start records the authored layout, which
 * later layout changes work from. Pointer events set `input` while a finger is down, and Update
 * polls keys and pad only when none is. Both paths filter `input` by axis, move the handle and
 * raise a drag with Direction(), where snapping is applied. Layout is re-applied from Update when
 * the comfort settings or the canvas size change.
 */
#include "world/input/Joystick.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "save/ComfortSettings.h"

namespace hi {

static const ComponentRegistration<Joystick> kRegistration("Joystick");

void Joystick::Reflect(FieldVisitor& v) {
    v.Field("handleRange", handleRange);
    v.Field("deadZone", deadZone);
    v.Field("axisOptions", axisOptions);
    v.Field("snapX", snapX);
    v.Field("snapY", snapY);
    v.Field("background", background);
    v.Field("handle", handle);
}

void Joystick::Start() {
    // Passing the fields through their own setters turns negative values positive.
    SetHandleRange(handleRange);
    SetDeadZone(deadZone);
    baseRect = Ref<RectTransform>(GetComponent<RectTransform>());
    canvas = Ref<Canvas>(gameObject()->GetComponentInParent<Canvas>());
    if (!canvas) Log::Error("The Joystick is not placed inside a canvas");
    if (RectTransform* bg = background.Get()) bg->SetPivot(Vec2(0.5f, 0.5f));
    if (RectTransform* h = handle.Get()) {
        h->SetAnchorMin(Vec2(0.5f, 0.5f));
        h->SetAnchorMax(Vec2(0.5f, 0.5f));
        h->SetPivot(Vec2(0.5f, 0.5f));
        h->SetAnchoredPosition(Vec2(0, 0));
    }
    // The canvas is an overlay: screen points need no camera.
    cam = nullptr;
    // The authored layout must be read before ApplyFloating below, which overwrites these same
    // properties.
    if (RectTransform* area = baseRect.Get()) {
        homeAnchorMax = area->anchorMax();
        homeSizeDelta = area->sizeDelta();
    }
    if (RectTransform* bg = background.Get()) homeBase = bg->anchoredPosition();
    ApplyFloating();
}

void Joystick::Update() {
    const Vec2 room = canvas ? canvas->size() : Vec2{};
    // A change during a drag waits until the finger lifts, so the base does not move under it; the
    // stored serial and size still differ then, so it is not lost.
    if (!held && (ComfortSettings::Instance().serial() != appliedSerial || room != appliedCanvas))
        ApplyFloating();
    DriveByKeysAndPad();
}

Vec2 Joystick::KeysAndPadDirection() const {
    auto pressed = [](std::string_view arrow, std::string_view letter) {
        return Input::GetKey(arrow) || Input::GetKey(letter) ? 1.0f : 0.0f;
    };
    // Opposite keys cancel out. Right with Up gives (1, 1), normalised to about (0.71, 0.71), so
    // diagonals are no faster than straight lines.
    const Vec2 keys(pressed("Right", "D") - pressed("Left", "A"), pressed("Up", "W") - pressed("Down", "S"));
    if (keys.x != 0 || keys.y != 0) return keys.Normalized();
    // A pad left alone never rests exactly at its centre: the dead zone is at least its noise.
    const Vec2 stick = Input::Stick();
    const float magnitude = stick.Magnitude();
    if (magnitude <= std::max(deadZone, Input::kStickRest)) return Vec2();
    return magnitude > 1 ? stick.Normalized() : stick;
}

void Joystick::DriveByKeysAndPad() {
    if (held) return;
    const Vec2 direction = KeysAndPadDirection();
    if (direction.x == 0 && direction.y == 0) {
        // Release is raised once, on the frame the direction falls back to zero; idle frames after
        // it return here.
        if (!keyDriving) return;
        keyDriving = false;
        input = Vec2();
        if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(Vec2(0, 0));
        if (OnJoystickRelease.HasListeners()) OnJoystickRelease.Raise();
        return;
    }
    if (!keyDriving) {
        keyDriving = true;
        if (OnJoystickPress.HasListeners()) OnJoystickPress.Raise();
    }
    input = direction;
    // HandleInput is not needed on this path: KeysAndPadDirection has already applied the dead
    // zone and limited the length to 1.
    FormatInput();
    Vec2 centre, radius;
    if (RectTransform* h = handle.Get(); h && BaseGeometry(centre, radius))
        h->SetAnchoredPosition(Vec2(input.x * radius.x * handleRange, input.y * radius.y * handleRange));
    if (OnJoystickDrag.HasListeners()) OnJoystickDrag.Raise(Direction());
}

Vec2 Joystick::RestingBase() const {
    const Canvas* c = canvas.Get();
    const Vec2 room = c ? c->size() : Vec2{};
    if (room.x <= room.y) return homeBase;
    // Beside the offer column of that side, far from the middle.
    constexpr float kFromSide = 500;
    // Measured from the canvas middle: a width of 1920 gives 960 - 500 = 460, negated for the
    // left-handed setting. The height stays the authored one.
    const float side = room.x / 2 - kFromSide;
    return {ComfortSettings::Instance().IsOn(Comfort::LeftHanded) ? -side : side, homeBase.y};
}

void Joystick::ApplyFloating() {
    // Recorded before the early return below, so Update does not call again every frame when there
    // is no area.
    appliedSerial = ComfortSettings::Instance().serial();
    appliedCanvas = canvas ? canvas->size() : Vec2{};
    const bool on = ComfortSettings::Instance().IsOn(Comfort::FloatingJoystick);
    floating = on;
    RectTransform* area = baseRect.Get();
    if (!area) return;
    if (on) {
        area->SetAnchorMax(Vec2(homeAnchorMax.x, 2.0f / 3.0f));
        // With a height delta of zero the area is exactly as tall as the span between its anchors.
        area->SetSizeDelta(Vec2(homeSizeDelta.x, 0));
    } else {
        area->SetAnchorMax(homeAnchorMax);
        area->SetSizeDelta(homeSizeDelta);
    }
    if (RectTransform* bg = background.Get()) bg->SetAnchoredPosition(RestingBase());
}

float Joystick::Horizontal() const {
    return snapX ? SnapFloat(input.x, AxisOptions::Horizontal) : input.x;
}
float Joystick::Vertical() const {
    return snapY ? SnapFloat(input.y, AxisOptions::Vertical) : input.y;
}

// Snapping affects only this result; `input` and the handle keep the unsnapped position.
Vec2 Joystick::Direction() {
    _Direction = Vec2(Horizontal(), Vertical());
    return _Direction;
}

void Joystick::OnPointerDown(const PointerEventData& e) {
    // The finger takes over from keys without a release in between. A key still down when the
    // finger lifts starts with a new press.
    keyDriving = false;
    // Floating, the base comes to the finger: the area's pivot (its bottom middle) is also the
    // base's anchor, so the finger's point in the area is the base's new position.
    if (floating)
        if (RectTransform* bg = background.Get(); bg && baseRect)
            bg->SetAnchoredPosition(baseRect->WorldToLocal(e.position));
    held = true;
    if (OnJoystickPress.HasListeners()) OnJoystickPress.Raise();
    // Runs after the base has moved, because the input is measured from the base's position.
    OnDrag(e);
}

bool Joystick::BaseGeometry(Vec2& centre, Vec2& radius) const {
    RectTransform* bg = background.Get();
    // Callers use `canvas` unchecked once this returns true. The centre is in screen pixels but
    // the radius is unscaled, so they multiply it by the canvas scale factor.
    if (!bg || !canvas) return false;
    Vec3 p = bg->transform()->position();
    centre = Vec2(p.x, p.y);
    Vec2 size = bg->size();
    radius = size / 2;
    return true;
}

void Joystick::OnDrag(const PointerEventData& e) {
    Vec2 centre, radius;
    if (!BaseGeometry(centre, radius)) return;
    float scale = canvas->scaleFactor();
    // With radius 100 and scale 2, a finger 100 pixels right of the centre gives 100 / 200 = 0.5.
    input =
        Vec2((e.position.x - centre.x) / (radius.x * scale), (e.position.y - centre.y) / (radius.y * scale));
    // Must precede HandleInput: on a horizontal stick, (0.5, 2) becomes (0.5, 0) and keeps its
    // 0.5, whereas normalising first would shrink x to about 0.24.
    FormatInput();
    HandleInput(input.Magnitude(), input.Normalized(), radius, cam);
    if (RectTransform* h = handle.Get())
        h->SetAnchoredPosition(Vec2(input.x * radius.x * handleRange, input.y * radius.y * handleRange));
    if (OnJoystickDrag.HasListeners()) OnJoystickDrag.Raise(Direction());
}

void Joystick::OnPointerUp(const PointerEventData&) {
    // Cleared before the release is raised, so listeners that read the stick already see zero.
    input = Vec2();
    held = false;
    if (floating)
        if (RectTransform* bg = background.Get()) bg->SetAnchoredPosition(RestingBase());
    if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(Vec2(0, 0));
    if (OnJoystickRelease.HasListeners()) OnJoystickRelease.Raise();
}

void Joystick::HandleInput(float magnitude, Vec2 normalised, Vec2, Camera*) {
    // Values past the dead zone are not rescaled: with a dead zone of 0.2, a tilt of 0.21 stays
    // 0.21.
    if (magnitude > deadZone) {
        if (magnitude > 1) input = normalised;
    } else {
        input = Vec2();
    }
}

void Joystick::FormatInput() {
    if (axisOptions == AxisOptions::Horizontal)
        input = Vec2(input.x, 0);
    else if (axisOptions == AxisOptions::Vertical)
        input = Vec2(0, input.y);
}

float Joystick::SnapFloat(float value, AxisOptions snapAxis) const {
    if (value == 0) return value;
    float sign = value > 0 ? 1.0f : -1.0f;
    // On a single-axis stick any non-zero value snaps to full tilt.
    if (axisOptions != AxisOptions::Both) return sign;
    // Angle between the input and straight up, in degrees.
    float angle = 0;
    if (float m = input.Magnitude(); m > 0) angle = std::acos(Clamp(input.y / m, -1.0f, 1.0f)) * kRad2Deg;
    // Input (0.3, 0.9) lies about 18 degrees from up, so x snaps to 0 here and y to 1 below.
    // Between the two bands, as at 45 degrees, both axes snap to full.
    if (snapAxis == AxisOptions::Horizontal) return (angle < 22.5f || angle > 157.5f) ? 0.0f : sign;
    if (snapAxis == AxisOptions::Vertical) return (angle > 67.5f && angle < 112.5f) ? 0.0f : sign;
    return value;
}

// The inverse of OnDrag's mapping, before its axis filter and dead zone; gives (0, 0) when there
// is no base or canvas.
Vec2 Joystick::ScreenPointFor(Vec2 direction) const {
    Vec2 centre, radius;
    if (!BaseGeometry(centre, radius)) return Vec2();
    float scale = canvas->scaleFactor();
    Vec2 ui(centre.x + direction.x * radius.x * scale, centre.y + direction.y * radius.y * scale);
    // UI space has its origin at the bottom left; window pixels at the top left.
    return Vec2(ui.x, Input::ScreenSize().y - ui.y);
}

}  // namespace hi
