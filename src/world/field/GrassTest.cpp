/*
 * Builds a patch by laying out temporary blade copies on a jittered grid, merging their meshes
 * into one and destroying the copies. Start adds the mesh components before the first build, since
 * the build writes its result into the mesh filter. Update then sends obstacles and wind to the
 * shader as global values and compares the build inputs with those remembered from the last build.
 * A build is followed by RememberBuild; without that pairing Update would build again on the next
 * frame.
 */
#include "world/field/GrassTest.h"

#include <cmath>
#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/scene/Engine.h"

namespace hi {

static const ComponentRegistration<GrassTest> kRegistration("GrassTest");

void GrassTest::Start() {
    meshFilter = gameObject()->AddComponent<MeshFilter>();
    meshRenderer = gameObject()->AddComponent<MeshRenderer>();
    meshRenderer->SetMaterialName(grassMat);
    // One blob under the whole patch would darken it all.
    meshRenderer->SetCastShadows(false);
    InitializeGrass();
    RememberBuild();
}

void GrassTest::Update() {
    // Obstacles past the array's 100 slots are ignored, which keeps the writes below in bounds.
    const std::size_t count = std::min<std::size_t>(obstacles.size(), kMaxObstacles);
    for (std::size_t i = 0; i < count; ++i)
        if (Transform* t = obstacles[i].Get()) {
            // An obstacle that is gone skips this, so its slot keeps the last position it had.
            Vec3 p = t->position();
            obstaclePositions[i] = {p.x, p.y, p.z, 0};
        }

    windDir = GetWindDir(windAngle);
    Shader::SetGlobalFloat("_PositionArray", static_cast<float>(count));
    Shader::SetGlobalVectorArray("_ObstaclePositions", obstaclePositions);
    // Slot 0 is also sent on its own; it is all zeros until a first obstacle has been read.
    Shader::SetGlobalVector("_ObstaclePosition", obstaclePositions[0]);
    Shader::SetGlobalFloat("_EffectRadius", effectRadius);
    Shader::SetGlobalFloat("_WindDirectionX", windDir.x);
    Shader::SetGlobalFloat("_WindDirectionZ", windDir.y);
    Shader::SetGlobalFloat("_WindStrength", windStrength);
    // Bending follows the strength only between 0 and 1: strength 0 gives 0.5, 0.5 gives 1.25, and
    // 1 or more gives 2. The strength sent above is not clamped.
    Shader::SetGlobalFloat("_ShakeBending", Lerp(0.5f, 2.0f, Clamp01(windStrength)));

    if (grassAreaWidth != prevGrassAreaWidth || grassAreaLength != prevGrassAreaLength ||
        grassSize != prevGrassSize || grassHeight != prevGrassHeight || grassModel != prevGrassModel) {
        InitializeGrass();
        RememberBuild();
    }
}

void GrassTest::RememberBuild() {
    prevGrassAreaWidth = grassAreaWidth;
    prevGrassAreaLength = grassAreaLength;
    prevGrassSize = grassSize;
    prevGrassHeight = grassHeight;
    prevGrassModel = grassModel;
}

// Lays nx by nz blades, one step apart. With the default 8 by 6 patch and density 5 that is 40 by
// 30, or 1200 blades, with a step of 0.2 and a jitter of up to 0.06 either way. A density or side
// of zero or less gives no blades, and the merged mesh is then built from an empty list.
void GrassTest::InitializeGrass() {
    const int nx = grassDensity > 0 ? static_cast<int>(std::floor(grassAreaWidth * grassDensity)) : 0;
    const int nz = grassDensity > 0 ? static_cast<int>(std::floor(grassAreaLength * grassDensity)) : 0;
    const int n = nx > 0 && nz > 0 ? nx * nz : 0;
    // Guarded by n, so a zero density is never divided by.
    const float step = n > 0 ? 1.0f / grassDensity : 0.0f;
    const float jitter = 0.3f * step;
    // The grid is centred under the grass object, so a patch grows where it is placed.
    const Vec3 centre = transform()->position();
    const float y = centre.y;
    // Blades are laid out in world space; the merged mesh is drawn through this object's
    // transform, so their matrices are taken relative to it and the blades show where laid.
    const Mat4 toLocal = transform()->worldToLocalMatrix();

    std::vector<CombineInstance> entries(static_cast<std::size_t>(n));
    std::vector<GameObject*> copies;
    copies.reserve(entries.size());
    for (int xi = 0; xi < nx && grassModel; ++xi)
        for (int zi = 0; zi < nz; ++zi) {
            // Before jitter the first blade stands half a width left of the centre and the last
            // one a step short of the right edge: -4 to 3.8 for the default width.
            float x = centre.x + static_cast<float>(xi) * step - grassAreaWidth / 2 +
                      Random::Range(-jitter, jitter);
            float z = centre.z + static_cast<float>(zi) * step - grassAreaLength / 2 +
                      Random::Range(-jitter, jitter);
            float r = static_cast<float>(Random::Range(0, 359));
            GameObject* copy =
                SpawnObj(true, grassModel.Get(), transform(), "grass", {x, y, z}, {0, r, 0}, true);
            copy->transform()->SetLocalScale({grassSize, Random::Range(0.7f, 1.3f) * grassHeight, grassSize});
            // The blade's mesh comes from its filter, or from its renderer when it has no filter.
            std::shared_ptr<Mesh> mesh;
            if (auto* filter = copy->GetComponent<MeshFilter>())
                mesh = filter->sharedMesh();
            else if (auto* renderer = copy->GetComponent<MeshRenderer>())
                mesh = renderer->sharedMesh();
            // Row-major index, unique for each xi and zi, so every blade fills its own entry. The
            // matrix is taken after position, turn and scale are set, as it has to contain all
            // three.
            entries[static_cast<std::size_t>(xi + zi * nx)] = {
                mesh, toLocal * copy->transform()->localToWorldMatrix()};
            copy->SetActive(false);
            copies.push_back(copy);
        }

    auto merged = std::make_shared<Mesh>("grass");
    merged->CombineMeshes(entries);
    meshFilter->SetSharedMesh(merged);
    gameObject()->SetActive(true);
    // The copies served only as sources of meshes and matrices, so they go once the merge has read
    // the entries.
    for (GameObject* copy : copies) Destroy(copy);
}

GameObject* GrassTest::SpawnObj(bool worldPosition, const GameObject* original, Transform* parent,
                                std::string name, Vec3 pos, Vec3 dir, bool active) {
    GameObject* copy = Instantiate(original, parent);
    copy->SetName(std::move(name));
    // The parent is already set here, so a world position holds wherever the parent stands, while
    // a local one is relative to it.
    if (worldPosition)
        copy->transform()->SetPosition(pos);
    else
        copy->transform()->SetLocalPosition(pos);
    copy->transform()->SetLocalEulerAngles(dir);
    copy->SetActive(active);
    return copy;
}

// Returns x and z of the direction as the x and y of a Vec2: 0 degrees gives (1, 0) and 90 degrees
// gives (0, 1).
Vec2 GrassTest::GetWindDir(float degree) const {
    float a = degree * kPi / 180.0f;
    return Vec2{std::cos(a), std::sin(a)}.Normalized();
}

void GrassTest::Reflect(FieldVisitor& v) {
    v.Field("effectRadius", effectRadius);
    v.Field("grassModel", grassModel);
    v.Field("grassMat", grassMat);
    v.Field("grassAreaWidth", grassAreaWidth);
    v.Field("grassAreaLength", grassAreaLength);
    v.Field("grassDensity", grassDensity);
    v.Field("grassSize", grassSize);
    v.Field("grassHeight", grassHeight);
    v.Field("windAngle", windAngle);
    v.Field("windStrength", windStrength);
    v.Field("windDir", windDir);
    v.Field("obstacles", obstacles);
}

}  // namespace hi
