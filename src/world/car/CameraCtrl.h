#pragma once
// The camera rig: follows the car and switches between the home view (near the buildings)
// and the work view (over the field) by how far along z the rig is.

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace hi {

class Camera;

enum class CameraState { none = 0, work = 1, home = 2, buildUI = 3 };

class CameraCtrl final : public Component {
public:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

    CameraState State() const { return curCameraState; }

    // The home view's pitch (degrees down): steep enough that the car stands above the middle
    // of the screen and the yard's pads south of it (the trolley's, the farm's row) stay clear
    // of the load bar and the joystick.
    static constexpr float kHomePitch = 62;

    Ref<GameObject> m_Target;
    Ref<Camera> m_Camera;
    Ref<GameObject> m_CameraPos1;  // work view
    Ref<GameObject> m_CameraPos2;  // home view

private:
    void ChangeToHome();
    void ChangeToWork();
    void ChangeToBuildUI() {}
    void MoveAndRotate(float angle, Vec3 targetPos);
    void UpdateState() {}
    void WorkUpdate() {}
    void HomeUpdate() {}
    void BuildUIUpdate() {}

    CameraState curCameraState = CameraState::none;
    Vec3 localEulerAngles{};
};

}  // namespace hi
