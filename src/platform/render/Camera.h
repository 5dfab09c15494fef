#pragma once
// A perspective camera looking along its transform's forward (+z). The active camera is the
// first enabled one in an active object.
//
// Fields: "fieldOfView" (vertical, degrees), "nearClipPlane", "farClipPlane",
// "backgroundColor".

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace hi {

class Camera : public Component {
public:
    // The active camera, or nullptr.
    static Camera* main();

    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.53f, 0.81f, 0.98f, 1};

    Mat4 ViewMatrix() const;
    // Maps view space (z forward) to GL clip space for `aspect` = width / height.
    Mat4 ProjectionMatrix(float aspect) const;
    // A world point in screen pixels (origin top left, as pointers and the UI use) for a
    // screen of `screen` pixels; z is the distance in front of the camera (negative: behind).
    Vec3 WorldToScreenPoint(Vec3 world, Vec2 screen) const;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

private:
    int slot_ = -1;  // place in the list of enabled cameras
};

}  // namespace hi
