#pragma once
// The on-screen joystick: a finger on its base becomes a 2-vector (each axis −1..1, length at
// most 1), announced through three static notifications (press, drag, release).

#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/ui/PointerEvents.h"

namespace hi {

class Camera;
class Canvas;
class RectTransform;

enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

// A static notification with any number of listeners, each keyed by its owner so it can be
// removed when the owner is deactivated.
template <class... Args>
class JoystickNotification {
public:
    void Add(const void* owner, std::function<void(Args...)> fn) {
        listeners_.push_back({owner, std::move(fn)});
    }
    void Remove(const void* owner) {
        std::erase_if(listeners_, [owner](const Entry& e) { return e.owner == owner; });
    }
    bool HasListeners() const { return !listeners_.empty(); }
    void Raise(Args... args) const {
        // A listener may remove itself while being called.
        auto copy = listeners_;
        for (const Entry& e : copy) e.fn(args...);
    }

private:
    struct Entry {
        const void* owner;
        std::function<void(Args...)> fn;
    };
    std::vector<Entry> listeners_;
};

class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    static inline JoystickNotification<> OnJoystickPress;
    static inline JoystickNotification<> OnJoystickRelease;
    static inline JoystickNotification<Vec2> OnJoystickDrag;

    void Start() override;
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

    Vec2 _Direction{};
    Ref<RectTransform> baseRect;
    Ref<Canvas> canvas;
    Camera* cam = nullptr;
    Vec2 input{};
};

}  // namespace hi
