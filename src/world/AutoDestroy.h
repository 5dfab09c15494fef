#pragma once
// Removes its scene object `time` seconds after its first frame; added at run time to
// effects that are spawned and left alone.

#include "platform/scene/Component.h"

namespace hi {

class AutoDestroy final : public Component {
public:
    void Start() override;
    void Reflect(FieldVisitor& v) override { v.Field("time", time); }
    void DoDestroy();

    float time = 2;
};

}  // namespace hi
