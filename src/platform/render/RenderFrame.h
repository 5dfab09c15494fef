#pragma once
// One frame as the renderer hands it to a backend: the view, the light, instance data and
// batches over it, and the UI's quads. Plain data, nothing of the graphics library.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Math.h"

namespace hi {

class Mesh;
class Material;
struct DrawList2D;

// One drawn copy: its local-to-world matrix (column-major) and a tint multiplied into the
// material colour (particles carry their burst colour here).
struct InstanceData {
    float model[16];
    float color[4];
};

// Instances [first, first + count) drawn with one mesh and one material, in a single call.
struct DrawBatch {
    std::shared_ptr<Mesh> mesh;
    Material* material = nullptr;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

struct RenderFrame {
    int width = 0, height = 0;  // pixels
    float scale = 1;            // the 3D scene drawn at this share of them, then stretched over
    bool hasCamera = false;
    Mat4 view, projection;
    Vec3 cameraPosition;
    Color clearColor{0.53f, 0.81f, 0.98f, 1};
    Vec3 toLight{0.3f, 0.85f, -0.4f};  // unit vector toward the light
    Color lightColor{1, 1, 1, 1};      // already times the intensity
    Color ambientColor{0.45f, 0.48f, 0.55f, 1};
    float time = 0;  // seconds of game time, for shaders that move

    std::vector<InstanceData> instances;
    std::vector<DrawBatch> opaque;  // meshes, particles included
    DrawBatch shadows;              // soft blobs under objects, blended over the ground
    // Meshes standing between the camera and what it looks at, drawn last and see-through
    // (their instance tint carries the alpha).
    std::vector<DrawBatch> faded;
    const DrawList2D* ui = nullptr;

    void Clear() {
        instances.clear();
        opaque.clear();
        shadows = {};
        faded.clear();
        ui = nullptr;
        hasCamera = false;
    }
};

}  // namespace hi
