// Drops told apart by shape: with the comfort setting on, the five kinds of an island drop five
// outlines, whatever the shipped drops look like (several share a mesh today).

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"
#include "world/field/DropShapes.h"

namespace hi::test {
namespace {

TEST(DropShapes, TheFiveKindsOfAnIslandDropFiveOutlinesOnEveryShippedDrop) {
    Engine engine;
    Resources::SetBaseDir(HI_ASSETS_DIR);
    const char* drops[] = {"Gem/GrassDrop",     "Gem/FlowerDrop",  "Gem/BushDrop",   "Gem/CornDrop",
                           "Gem/SunflowerDrop", "Gem/PumpkinDrop", "Gem/CactusDrop", "Gem/BambooDrop"};
    for (const char* path : drops) {
        SCOPED_TRACE(path);
        GameObject* tmpl = engine.resources().Load(path);
        ASSERT_NE(tmpl, nullptr);
        std::set<std::tuple<std::string, float, float, float>> outlines;
        for (int kind = 1; kind <= 5; ++kind) {
            GameObject* drop = Instantiate(tmpl, Vec3::Zero(), Quat::Identity(), nullptr);
            GiveDropItsKindShape(*drop, kind);
            const MeshRenderer* look = drop->GetComponentInChildren<MeshRenderer>(true);
            ASSERT_NE(look, nullptr);
            const Vec3 s = look->transform()->localScale();
            outlines.insert({look->meshName(), s.x, s.y, s.z});
            EXPECT_EQ(look->meshName(), DropShapeOfKind(kind).mesh) << "kind " << kind;
        }
        EXPECT_EQ(outlines.size(), 5u) << "each kind its own outline";
    }
    EXPECT_STREQ(DropShapeOfKind(9).mesh, DropShapeOfKind(1).mesh) << "an unknown kind counts as kind 1";
}

}  // namespace
}  // namespace hi::test
