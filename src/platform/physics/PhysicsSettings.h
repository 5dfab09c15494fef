#pragma once
// Scene-authored physics settings, applied to the world when the component wakes.
//
//   { "type": "PhysicsSettings",
//     "gravity": [0, -9.81, 0],
//     "ignoreLayerPairs": [3, 0, 3, 1, 6, 8] }   // pairs (3,0), (3,1), (6,8) never meet
//
// "ignoreLayerPairs" is a flat list read two at a time; an odd last entry is ignored.
// "ignoreAllOf" lists layers that meet no layer at all (0..31, itself included).

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace hi {

class PhysicsSettings final : public Component {
public:
    Vec3 gravity{0, -9.81f, 0};
    std::vector<int> ignoreLayerPairs;
    std::vector<int> ignoreAllOf;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace hi
