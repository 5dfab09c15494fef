#include "world/field/DropShapes.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace hi {

namespace {
// Cube, cone, ball, tall can and flat disc: five outlines that differ at a glance from the
// play camera, each about as big as the drops they replace.
constexpr DropShape kShapes[] = {
    {"box", {0.32f, 0.32f, 0.32f}},    {"cone", {0.36f, 0.42f, 0.36f}},    {"sphere", {0.36f, 0.36f, 0.36f}},
    {"cylinder", {0.2f, 0.46f, 0.2f}}, {"cylinder", {0.44f, 0.1f, 0.44f}},
};
}  // namespace

const DropShape& DropShapeOfKind(int kind) {
    return kShapes[kind >= 1 && kind <= 5 ? kind - 1 : 0];
}

void GiveDropItsKindShape(GameObject& drop, int kind) {
    MeshRenderer* look = drop.GetComponentInChildren<MeshRenderer>(true);
    if (!look) return;
    const DropShape& shape = DropShapeOfKind(kind);
    look->SetMeshName(shape.mesh);
    look->transform()->SetLocalScale(Vec3(shape.scale[0], shape.scale[1], shape.scale[2]));
}

}  // namespace hi
