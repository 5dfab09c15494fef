// The grass patch: blades on a jittered grid with random heading and height, merged into one
// mesh; the wind and obstacle values reach the shader each frame; only size, blade size and
// model changes rebuild it.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/scene/Engine.h"
#include "world/field/GrassTest.h"

namespace hi::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// Where one blade of the merged mesh stands and how it is turned and scaled.
struct Blade {
    Vec3 root;
    float headingDegrees;  // about y, as Euler (0, r, 0) turns the blade's x axis
    float width;
    float top;  // tip height above the root
};

// Shader globals are static, so SetUp clears them to keep one test's wind and obstacles out of the
// next. The model is an asset with just the "blade" mesh, the same mesh whose vertex count is used
// to split the merged one.
class Grass : public ::testing::Test {
protected:
    void SetUp() override {
        Shader::ClearGlobals();
        model = engine.CreateAssetObject("Blade");
        model->AddComponent<MeshFilter>()->SetMeshName("blade");
    }

    // The mesh is not laid here but in the next frame, so a test can still change sizes on the
    // returned patch and have the first build use them.
    GrassTest* MakePatch(Vec3 at = {}) {
        GameObject* go = engine.CreateGameObject("Grass");
        go->transform()->SetPosition(at);
        auto* g = go->AddComponent<GrassTest>();
        g->grassModel = model;
        g->grassMat = "Grass";
        return g;
    }

    static std::size_t BladeVerts() { return Mesh::Primitive("blade")->vertices().size(); }

    // Splits the merged mesh back into blades. It relies on the vertices of each blade lying
    // together, in the order the blades were laid, so that index s is also the grid slot. A frame
    // must have run first, or there is no mesh to read.
    static std::vector<Blade> Blades(const GrassTest& g) {
        const auto& v = g.meshFilter->sharedMesh()->vertices();
        std::vector<Blade> out;
        for (std::size_t base = 0; base + BladeVerts() <= v.size(); base += BladeVerts()) {
            // The root edge runs between the two vertices with v = 0; the tip has v = 1.
            std::vector<Vec3> root;
            float top = 0;
            for (std::size_t i = base; i < base + BladeVerts(); ++i) {
                if (v[i].uv.y == 0) root.push_back(v[i].position);
                if (v[i].uv.y == 1) top = v[i].position.y;
            }
            // The root vertex farthest from the first is the other end of the edge, even when
            // several vertices share a position.
            Vec3 a = root.front(), b = a;
            for (Vec3 p : root)
                if (Distance(p, a) > Distance(b, a)) b = p;
            // Ordering the ends by x, then z, gives a blade and the same blade turned by 180
            // degrees one heading, from -90 up to but not including 90. A turn of 120 degrees
            // reads as -60.
            if (a.x > b.x || (a.x == b.x && a.z > b.z)) std::swap(a, b);
            Vec3 d = b - a;
            // Turning the x axis by r about y gives (cos r, 0, -sin r), hence the minus on z.
            float heading = std::atan2(-d.z, d.x) * kRad2Deg;
            out.push_back({(a + b) * 0.5f, heading, d.Magnitude(), top - a.y});
        }
        return out;
    }

    Engine engine;
    GameObject* model = nullptr;
};

// The default patch is 40 columns by 30 rows, 0.2 apart, so it covers 8 by 6 units around the
// object. The null renderer allows the draws to be counted as well.
TEST_F(Grass, DefaultsLayTwelveHundredBladesOnAJitteredGridInOneDraw) {
    Renderer& renderer = engine.AddModule(Renderer::CreateNull());
    GameObject* cam = engine.CreateGameObject("Camera");
    cam->transform()->SetPosition({0, 5, -8});
    cam->AddComponent<Camera>();
    GrassTest* g = MakePatch();
    engine.Frame(kFrame);
    engine.Frame(kFrame);

    std::vector<Blade> blades = Blades(*g);
    ASSERT_EQ(blades.size(), 1200u);
    // A blade may stand up to 0.06 off its grid point, which is 0.3 of a step; the small extra is
    // for rounding.
    const float step = 0.2f, jitter = 0.06f + 1e-4f;
    const float bladeWidth = 0.06f, bladeTop = 0.4f;
    std::set<int> headings;
    float minF = 9, maxF = 0;
    for (std::size_t s = 0; s < blades.size(); ++s) {
        // x runs fastest: slot 41 is column 1 of row 1, so its grid point is x -3.8 and z -2.8.
        int xi = static_cast<int>(s % 40), zi = static_cast<int>(s / 40);
        const Blade& b = blades[s];
        ASSERT_NEAR(b.root.x, xi * step - 4, jitter) << "slot " << s;
        ASSERT_NEAR(b.root.z, zi * step - 3, jitter) << "slot " << s;
        ASSERT_NEAR(b.root.y, 0, 1e-4f);
        ASSERT_NEAR(b.width, bladeWidth, 1e-4f) << "grassSize scales x and z";
        // Headings are whole degrees.
        float h = b.headingDegrees < 0 ? b.headingDegrees + 360 : b.headingDegrees;
        // A two-sided blade reads the same turned by 180 degrees.
        ASSERT_NEAR(h, std::round(h), 0.05f);
        // Folding to half a turn undoes the ordering of the root ends: a blade turned 120 degrees
        // reads -60, becomes 300 above, and is 120 again here.
        headings.insert(static_cast<int>(std::round(h)) % 180);
        // Dividing by the tip height of an unscaled blade leaves the random factor alone, which
        // has to lie between 0.7 and 1.3.
        float f = b.top / bladeTop;
        minF = std::min(minF, f), maxF = std::max(maxF, f);
    }
    EXPECT_GE(minF, 0.7f - 1e-4f);
    EXPECT_LE(maxF, 1.3f + 1e-4f);
    EXPECT_LT(minF, 0.8f) << "heights are spread over the range";
    EXPECT_GT(maxF, 1.2f);
    EXPECT_GT(headings.size(), 100u);

    EXPECT_EQ(renderer.stats().batches, 1) << "the whole patch is one mesh and one draw";
    EXPECT_EQ(renderer.stats().instances, 1);
    EXPECT_EQ(g->transform()->childCount(), 0) << "the blade copies are gone";
}

TEST_F(Grass, SizeAndHeightScaleBladesAndAPatchAwayFromTheOriginShowsWhereItIsLaid) {
    GrassTest* g = MakePatch({0, 2, 0});
    g->grassAreaWidth = 1;
    g->grassAreaLength = 1;
    g->grassSize = 2;
    g->grassHeight = 3;
    engine.Frame(kFrame);
    std::vector<Blade> blades = Blades(*g);
    ASSERT_EQ(blades.size(), 25u);
    for (const Blade& b : blades) {
        EXPECT_NEAR(b.width, 0.12f, 1e-4f);
        EXPECT_GE(b.top, 0.4f * 3 * 0.7f - 1e-4f);
        EXPECT_LE(b.top, 0.4f * 3 * 1.3f + 1e-4f);
        // Mesh vertices are relative to the grass object: drawn through it they stand at the
        // object's height, not twice that.
        Vec3 world = g->transform()->TransformPoint(b.root);
        EXPECT_NEAR(world.y, 2, 1e-4f);
        // The columns run from -0.5 to -0.5 + 4 * 0.2 = 0.3, and each end is widened by the
        // jitter.
        EXPECT_GE(world.x, -0.5f - 0.06f - 1e-4f);
        EXPECT_LE(world.x, 0.3f + 0.06f + 1e-4f);
    }
}

// A rebuild shows as a different mesh object, so comparing with the first one tells whether it
// took place.
TEST_F(Grass, OnlyWatchedValuesRebuildAndATooLowDensityGivesAnEmptyMesh) {
    GrassTest* g = MakePatch();
    g->grassAreaWidth = 2;
    g->grassAreaLength = 2;
    engine.Frame(kFrame);
    auto first = g->meshFilter->sharedMesh();
    ASSERT_EQ(Blades(*g).size(), 100u);

    g->grassDensity = 2;
    g->windAngle = 45;
    g->windStrength = 0.2f;
    engine.Frame(kFrame);
    EXPECT_EQ(g->meshFilter->sharedMesh(), first) << "density, wind and obstacles alone do not rebuild";

    g->grassHeight = 1.5f;
    engine.Frame(kFrame);
    EXPECT_NE(g->meshFilter->sharedMesh(), first);
    // The density of 2 had been waiting: floor(2 * 2) = 4 blades a side, so 16.
    EXPECT_EQ(Blades(*g).size(), 16u) << "the rebuild uses the density set before";

    g->grassDensity = 0.1f;
    // The width changes too because a new density alone would leave the old mesh in place.
    g->grassAreaWidth = 3;
    engine.Frame(kFrame);
    EXPECT_TRUE(g->meshFilter->sharedMesh()->vertices().empty()) << "floor(3 * 0.1) = 0 columns";
}

TEST_F(Grass, WindAndObstaclesReachTheShaderEachFrame) {
    GrassTest* g = MakePatch();
    g->grassAreaWidth = g->grassAreaLength = 1;
    GameObject* car = engine.CreateGameObject("Car");
    GameObject* pet = engine.CreateGameObject("Pet");
    car->transform()->SetPosition({1, 0, 2});
    pet->transform()->SetPosition({-3, 1, 0});
    g->obstacles = {car->transform(), pet->transform()};
    g->effectRadius = 1.5f;

    // The direction is the cosine and sine of the angle, with the y of windDir standing for world
    // z. The bending is 0.5 + 1.5 * strength with the strength held to 0..1, so 0.5 gives 1.25, 3
    // gives 2 and -1 gives 0.5. The strength itself is passed on unlimited.
    struct Case {
        float angle, strength;
        Vec2 dir;
        float bending;
    } cases[] = {
        {0, 1, {1, 0}, 2}, {90, 0.5f, {0, 1}, 1.25f}, {180, 3, {-1, 0}, 2}, {-90, -1, {0, -1}, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        g->windAngle = c.angle;
        g->windStrength = c.strength;
        engine.Frame(kFrame);
        EXPECT_NEAR(g->windDir.x, c.dir.x, 1e-5f);
        EXPECT_NEAR(g->windDir.y, c.dir.y, 1e-5f);
        EXPECT_NEAR(Shader::GetGlobalFloat("_WindDirectionX"), c.dir.x, 1e-5f);
        EXPECT_NEAR(Shader::GetGlobalFloat("_WindDirectionZ"), c.dir.y, 1e-5f);
        EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_WindStrength"), c.strength);
        EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_ShakeBending"), c.bending);
    }
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_EffectRadius"), 1.5f);
    // This global carries the number of obstacles, not positions. The shader array has 100 slots
    // whatever that number is.
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_PositionArray"), 2);
    auto slots = Shader::GetGlobalVectorArray("_ObstaclePositions");
    ASSERT_EQ(slots.size(), 100u);
    EXPECT_EQ(slots[0], (Vec4{1, 0, 2, 0}));
    EXPECT_EQ(slots[1], (Vec4{-3, 1, 0, 0}));
    EXPECT_EQ(slots[2], (Vec4{0, 0, 0, 0}));
    EXPECT_EQ(Shader::GetGlobalVector("_ObstaclePosition"), (Vec4{1, 0, 2, 0}));

    // Dropping an obstacle lowers the count but does not wipe its slot, so a reader of the array
    // has to stop at the count.
    car->transform()->SetPosition({5, 0, 5});
    g->obstacles.pop_back();
    engine.Frame(kFrame);
    slots = Shader::GetGlobalVectorArray("_ObstaclePositions");
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_PositionArray"), 1);
    EXPECT_EQ(slots[0], (Vec4{5, 0, 5, 0})) << "followed each frame";
    EXPECT_EQ(slots[1], (Vec4{-3, 1, 0, 0})) << "slots past the count keep their last values";
}

}  // namespace
}  // namespace hi::test
