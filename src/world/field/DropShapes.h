#pragma once
// Drops told apart by shape as well as colour (a comfort setting): on one island each of the
// five plant kinds drops a shape of its own, whatever the drop's own look, so a player who
// cannot tell the colours apart still sees which kind lies where.

namespace hi {

class GameObject;

// The mesh and size a drop of island kind `kind` (1..5; others count as 1) takes.
struct DropShape {
    const char* mesh;
    float scale[3];
};
const DropShape& DropShapeOfKind(int kind);

// Gives `drop` (a drop with its look on a child renderer) the shape of `kind`.
void GiveDropItsKindShape(GameObject& drop, int kind);

}  // namespace hi
