#pragma once
// The scene's directional light, shining along its transform's forward, and the ambient
// light. Only the first enabled light counts.
//
// Fields: "color", "intensity", "ambientColor".

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace hi {

class Light : public Component {
public:
    // The active light, or nullptr (the renderer then uses a default sun).
    static Light* main();

    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1;
    Color ambientColor{0.45f, 0.48f, 0.55f, 1};

    // The unit direction light travels in, in world space.
    Vec3 direction() const;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

private:
    int slot_ = -1;  // place in the list of enabled lights
};

}  // namespace hi
