/*
 * Compares the speed PlayerMoveCtrl aims for with a threshold each frame and writes the colour
 * into the shared material.
 */
#include "world/car/SawColor.h"

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "world/car/PlayerMoveCtrl.h"

namespace hi {

static const ComponentRegistration<SawColor> kRegistration("SawColor");

void SawColor::Reflect(FieldVisitor& v) {
    v.Field("m_SawMesh", m_SawMesh);
    v.Field("colorGeneral", colorGeneral);
    v.Field("colorRed", colorRed);
}

void SawColor::Update() {
    PlayerMoveCtrl* move = PlayerMoveCtrl::Instance();
    MeshRenderer* mesh = m_SawMesh.Get();
    if (!move || !mesh) return;
    // GetMoveSpeed returns the target, not the eased speed, so the colour changes at once.
    mesh->sharedMaterial()->SetColor("_Color", move->GetMoveSpeed() <= 100 ? colorRed : colorGeneral);
}

}  // namespace hi
