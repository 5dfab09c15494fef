#pragma once
// Turns the blades red while the car is held at a crawl (target speed 100 or less), grey
// otherwise. The blade material is shared, so all blades change together.

#include "platform/scene/Component.h"

namespace hi {

class MeshRenderer;

class SawColor final : public Component {
public:
    void Update() override;
    void Reflect(FieldVisitor& v) override;

    Ref<MeshRenderer> m_SawMesh;
    Color colorGeneral{103 / 255.0f, 103 / 255.0f, 103 / 255.0f, 1};
    Color colorRed{190 / 255.0f, 37 / 255.0f, 37 / 255.0f, 1};
};

}  // namespace hi
