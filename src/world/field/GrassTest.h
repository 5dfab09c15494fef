#pragma once
// A rectangular patch of grass blades merged into one mesh, one draw. Each frame it hands the
// grass shader the wind and the positions of the obstacles (the car) the blades bend around.
// The patch is rebuilt when its size, its blade size or its blade model changes.

#include <array>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

namespace hi {

class GameObject;
class MeshFilter;
class MeshRenderer;
class Transform;

class GrassTest : public Component {
public:
    static constexpr int kMaxObstacles = 100;

    float effectRadius = 2;
    Ref<GameObject> grassModel;  // one blade: an object with a mesh
    std::string grassMat;        // the shared material of the merged mesh, by name
    float grassAreaWidth = 8;
    float grassAreaLength = 6;
    float grassDensity = 5;  // blades per unit of length, on both axes
    float grassSize = 1;
    float grassHeight = 1;
    float windAngle = 0;  // degrees in the horizontal plane
    float windStrength = 1;
    Vec2 windDir;
    std::vector<Ref<Transform>> obstacles;
    // Slot i holds obstacle i's last known world position; slots past the count keep theirs.
    std::array<Vec4, kMaxObstacles> obstaclePositions{};
    Ref<MeshFilter> meshFilter;
    Ref<MeshRenderer> meshRenderer;
    float prevGrassAreaWidth = 0;
    float prevGrassAreaLength = 0;
    float prevGrassSize = 0;
    float prevGrassHeight = 0;
    Ref<GameObject> prevGrassModel;

    void Start() override;
    void Update() override;
    void Reflect(FieldVisitor& v) override;

private:
    void InitializeGrass();
    // A copy of `original`, named `name`, under `parent`: at `pos` (world space when
    // `worldPosition`, else local) with the local Euler rotation `dir`, left active or not.
    GameObject* SpawnObj(bool worldPosition, const GameObject* original, Transform* parent, std::string name,
                         Vec3 pos, Vec3 dir, bool active);
    Vec2 GetWindDir(float degree) const;
    void RememberBuild();
};

}  // namespace hi
