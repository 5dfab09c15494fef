// The level field: markers become plants, cuts count toward the island's stars, and only
// plants near the car stay switched on.

#include <gtest/gtest.h>

#include "config/ConstantDefine.h"
#include "feedback/VibratorTool.h"
#include "platform/android/DesktopVibrator.h"
#include "platform/android/JavaBridge.h"
#include "save/UserData.h"
#include "support/HarvestRig.h"
#include "support/RunHarvester.h"
#include "support/ScopedUserData.h"
#include "world/car/PlayerMoveCtrl.h"
#include "world/field/LevelManager.h"
#include "world/field/PlantLogic.h"
#include "world/field/TestCell.h"

namespace hi::test {
namespace {

// A single file at x = 0, 1 apart: Row(4) stands at z 30, 31, 32 and 33.
std::vector<Vec3> Row(int n, float z0 = 30) {
    std::vector<Vec3> out;
    for (int i = 0; i < n; ++i) out.push_back(Vec3(0, 0, z0 + static_cast<float>(i)));
    return out;
}

TEST(Field, MarkersBecomePlantsOfTheKindTheirNameCarries) {
    HarvestRig rig;
    TestCell* field =
        rig.Field({{1, 0, 30}, {2, 0, 31}, {3, 0, 32}, {4, 0, 33}}, {"Cell 3", "B5x2", "Cell 12", "Cell 9"});
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->AllCount(), 4);
    EXPECT_EQ(field->CurCount(), 0);
    EXPECT_FLOAT_EQ(field->GetProgress(), 0);
    const auto& plants = field->PlantLogics();
    ASSERT_EQ(plants.size(), 4u);
    // "B5x2" is kind 2 although the 5 comes first, "Cell 12" is kind 1, and "Cell 9" has no digit
    // from 1 to 5 and falls back to kind 1.
    const int kinds[] = {3, 2, 1, 1};
    for (std::size_t i = 0; i < plants.size(); ++i) {
        GameObject* p = plants[i].Get();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetComponent<PlantLogic>()->GetConfigIndex(), kinds[i]);
        EXPECT_EQ(p->transform()->localPosition(),
                  Vec3(static_cast<float>(i + 1), 0, 30 + static_cast<float>(i)));
        EXPECT_EQ(p->transform()->parent(), field->transform())
            << "plants stand where the markers were, beside them";
        EXPECT_EQ(p->transform()->localScale(), Vec3::One());
    }
    // The children are counted a frame later, so that markers whose removal waits for the end of
    // the frame are gone too.
    rig.Frame();
    // Only the plants are left below the field: the markers are gone.
    EXPECT_EQ(field->transform()->childCount(), 4);
}

TEST(Field, ListedRowsBecomePlantsAndAMalformedRowIsLeftOutWithOneMessage) {
    HarvestRig rig;
    GameObject* asset = rig.engine.CreateAssetObject("Field");
    auto* cells = asset->AddComponent<TestCell>();
    cells->m_RockCell1 = Ref<GameObject>(rig.PlantTemplate());
    // One template serves four of the kinds, since only the kind number and the place are checked.
    // No row here grows kind 4, so its template is left unset.
    cells->m_RockCell2 = cells->m_RockCell3 = cells->m_RockCell5 = cells->m_RockCell1;
    // Row z, then kind and x per plant; a kind outside 1..5 grows as kind 1.
    cells->m_Cells = {"30 2 -1 3 0.5", "31 1 4 2", "32.25 5 7 9 -2"};
    // The rows are read while the asset is being copied, so the capture has to start before
    // Instantiate().
    testing::internal::CaptureStderr();
    GameObject* copy = rig.engine.Instantiate(asset);
    const std::string log = testing::internal::GetCapturedStderr();
    TestCell* field = copy->GetComponent<TestCell>();
    // Two plants from the first row and two from the third. In the second row the plant "1 4" is
    // complete, but the kind 2 after it has no x, and the fault drops the whole row.
    ASSERT_EQ(field->AllCount(), 4);
    const int kinds[] = {2, 3, 5, 1};
    const Vec3 places[] = {{-1, 0, 30}, {0.5f, 0, 30}, {7, 0, 32.25f}, {-2, 0, 32.25f}};
    const auto& plants = field->PlantLogics();
    for (std::size_t i = 0; i < plants.size(); ++i) {
        EXPECT_EQ(plants[i]->GetComponent<PlantLogic>()->GetConfigIndex(), kinds[i]) << "plant " << i;
        EXPECT_EQ(plants[i]->transform()->localPosition(), places[i]) << "plant " << i;
    }
    // The second row is 8 characters long, so character 8, counted from 0, is its end, where the
    // missing x was expected. The index in m_Cells counts from 0 as well.
    EXPECT_EQ(Count(log,
                    "Field: TestCell m_Cells[1] at character 8: expected the row's z, then each plant's "
                    "kind and x"),
              1u)
        << log;
}

TEST(Field, KindComesFromTheFirstOfTheDigitsOneToFiveInTheName) {
    struct Case {
        const char* name;
        int kind;
    } cases[] = {{"Cell 1", 1}, {"Cell 5", 5}, {"Cell 12", 1}, {"B5x2", 2},
                 {"Cell 9", 1}, {"Cell", 1},   {"43", 3}};
    // The digits are looked for in the order 1 to 5, wherever they stand in the name. "43" is
    // therefore kind 3, because 3 is tried before 4, and a name with none of them is kind 1.
    for (const auto& c : cases) EXPECT_EQ(TestCell::GetIndex(c.name), c.kind) << c.name;
}

TEST(Field, StarsAtSixtyEightyAndNinetyFivePercentOneAtATime) {
    struct Case {
        int plants;
        // A star comes on the first cut past its mark: of 20 plants, cut 12 is exactly 60 % and
        // earns nothing, cut 13 earns star 1. In the same way cuts 16 and 19 sit on the other two
        // marks, and the stars follow on 17 and 20.
        std::vector<std::pair<int, int>> starAtCut;  // (cut number, star)
    } cases[] = {
        {20, {{13, 1}, {17, 2}, {20, 3}}},
        {4, {{3, 1}, {4, 2}}},  // the last cut passes 80 % and 95 % at once: only star 2
        {2, {{2, 1}}},
    };
    for (const auto& c : cases) {
        HarvestRig rig;
        TestCell* field = rig.Field(Row(c.plants));
        EventLog stars(EventDefine::Level_unlockStar);
        std::vector<std::pair<int, int>> got;
        for (int cut = 1; cut <= c.plants; ++cut) {
            std::size_t before = stars.calls.size();
            // Counts one cut directly, with no car or blade, so the cut number is known exactly.
            field->Harvest();
            // The log growing tells that this cut earned a star, whose number is the event's first
            // argument. Had the last of 4 cuts given two stars, the latest entry would be star 3
            // and the comparison would fail.
            if (stars.calls.size() > before) got.emplace_back(cut, std::get<int>(stars.calls.back()[0]));
        }
        EXPECT_EQ(got, c.starAtCut) << c.plants << " plants";
        EXPECT_FLOAT_EQ(field->GetProgress(), 1.0f);
    }
}

TEST(Field, OnlyPlantsNearTheCarStayOn) {
    HarvestRig rig;
    // Inside the 24 x 40 box around the car, on its edges, and just outside.
    std::vector<Vec3> at = {{0, 0, 10},     {12, 0, 10},   {-12, 0, 30},
                            {12.5f, 0, 10}, {0, 0, 30.5f}, {0, 0, -10.5f}};
    // With the car at z 10 the box runs from x -12 to 12 and from z -10 to 30. A plant exactly on
    // an edge stays on; half a unit beyond, it goes off.
    TestCell* field = rig.Field(at);
    rig.Car(Vec3(0, 0, 10));
    for (int i = 0; i < 11; ++i) rig.Frame();  // every culling group has had its turn
    const bool expected[] = {true, true, true, false, false, false};
    for (std::size_t i = 0; i < at.size(); ++i)
        EXPECT_EQ(field->PlantLogics()[i]->activeSelf(), expected[i]) << "plant " << i;
    // The box now covers z 20 to 60, which takes in the plant at z 30.5 and leaves the one at z 10
    // behind.
    rig.car->transform()->SetPosition(Vec3(0, 0, 40));
    for (int i = 0; i < 11; ++i) rig.Frame();
    EXPECT_TRUE(field->PlantLogics()[4]->activeSelf()) << "switched on again as the car comes near";
    EXPECT_FALSE(field->PlantLogics()[0]->activeSelf());
}

TEST(Field, AFarPlantStaysDataUntilTheCarComesNearThenStandsAsIfPlacedAtOnce) {
    const std::vector<Vec3> at = {{0, 0, 10}, {3, 0, 100}, {-5, 0, 200}};
    const std::vector<std::string> names = {"Cell 2", "Cell 3", "Cell 5"};
    struct Made {
        int kind, slot;
        Vec3 local;
        Quat turn;
    };
    // Asking for PlantLogics() turns plants still held as data into objects, so anything about
    // plants kept as data has to be checked before this is called.
    auto describe = [](TestCell* field) {
        std::vector<Made> out;
        for (const Ref<GameObject>& p : field->PlantLogics()) {
            auto* logic = p->GetComponent<PlantLogic>();
            out.push_back({logic->GetConfigIndex(), logic->FieldSlot(), p->transform()->localPosition(),
                           p->transform()->localRotation()});
        }
        return out;
    };
    std::vector<Made> atOnce;
    {
        // This rig ends with its block, so the second field is built in a fresh world and not
        // beside the first.
        HarvestRig rig;  // no car: every plant is made as the field is placed
        atOnce = describe(rig.Field(at, names));
    }
    HarvestRig rig;
    rig.Car(Vec3(0, 0, 10));
    TestCell* field = rig.Field(at, names);
    // Asked before anything touches the list of plants. Plants held as data already count as
    // standing: one object and two kept as data make 3.
    EXPECT_EQ(field->PlantsKeptAsData(), 2u);
    EXPECT_EQ(field->StandingCount(), 3u);
    EXPECT_EQ(field->transform()->childCount(), 1) << "only the plant near the car is an object";
    Vec3 nearest;
    // The answer is a position and not an object, which is how the plant at z 200 can be found
    // without being made.
    ASSERT_TRUE(field->NearestPlantAt(Vec3(0, 0, 190), nearest));
    EXPECT_EQ(nearest, Vec3(-5, 0, 200));
    EXPECT_EQ(field->PlantsKeptAsData(), 2u) << "a search by position makes nothing";

    // The box around the car now covers z 80 to 120, so the plant at z 100 is made and the one at
    // z 200 stays data. The first plant is far away now but remains an object, hence two children.
    rig.car->transform()->SetPosition(Vec3(0, 0, 100));
    for (int i = 0; i < 11; ++i) rig.Frame();
    EXPECT_EQ(field->PlantsKeptAsData(), 1u) << "made as the car came near";
    EXPECT_EQ(field->transform()->childCount(), 2);
    const std::vector<Made> made = describe(field);
    EXPECT_EQ(field->PlantsKeptAsData(), 0u) << "the list of plants makes the rest";
    ASSERT_EQ(made.size(), atOnce.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i].kind, atOnce[i].kind) << "plant " << i;
        EXPECT_EQ(made[i].slot, atOnce[i].slot) << "plant " << i;
        EXPECT_EQ(made[i].local, atOnce[i].local) << "plant " << i;
        // Both rigs must draw the same turns in the same order. A turn drawn only when the plant
        // is made would depend on where the car had been.
        EXPECT_TRUE(made[i].turn == atOnce[i].turn) << "plant " << i << ": the turn drawn when placed";
    }
    EXPECT_FALSE(made[0].turn == made[1].turn && made[1].turn == made[2].turn)
        << "each has a turn of its own";
    const auto& plants = field->PlantLogics();
    EXPECT_FALSE(plants[0]->activeSelf());
    EXPECT_TRUE(plants[1]->activeSelf());
    EXPECT_FALSE(plants[2]->activeSelf()) << "made for the list, switched off far from the car";
}

TEST(Field, RemovedPlantLeavesTheListAndKeepsItsState) {
    HarvestRig rig;
    TestCell* field = rig.Field({{0, 0, 10}, {0, 0, 100}});
    rig.Car(Vec3(0, 0, 10));
    GameObject* far = field->PlantLogics()[1].Get();
    // Switched on by hand, 90 units from the car: were it still listed, the culling pass would
    // switch it off within the 11 frames below.
    far->SetActive(true);
    field->RemovePlant(far);
    for (int i = 0; i < 11; ++i) rig.Frame();
    EXPECT_EQ(field->PlantLogics().size(), 1u);
    EXPECT_TRUE(far->activeSelf()) << "the culling pass no longer touches a plant that left the list";
}

TEST(Field, CullingGroupsFollowThePlacesAmongTheStandingPlants) {
    HarvestRig rig;
    std::vector<Vec3> at;
    for (int i = 0; i < 12; ++i) at.push_back(Vec3(static_cast<float>(i), 0, 100));
    TestCell* field = rig.Field(at);  // no car yet: every plant starts switched on
    std::vector<GameObject*> p;
    // Plain pointers are kept because the list moves up when a plant is removed, while p keeps the
    // numbers the plants were placed with.
    for (const Ref<GameObject>& r : field->PlantLogics()) p.push_back(r.Get());
    rig.Car(Vec3(0, 0, 10));
    // Plants after the removed one move up a place, so the last (now tenth after the first)
    // joins the first's group and leaves the second's.
    field->RemovePlant(p[5]);
    // Holds the frame in which each plant was first seen switched off; -1 means never. All twelve
    // stand far from the car, so each listed one goes off when its group has its turn.
    std::vector<int> offAt(p.size(), -1);
    for (int frame = 0; frame < 12; ++frame) {
        rig.Frame();
        for (std::size_t i = 0; i < p.size(); ++i)
            if (offAt[i] < 0 && !p[i]->activeSelf()) offAt[i] = frame;
    }
    EXPECT_EQ(offAt[5], -1) << "a plant out of the list keeps its state";
    for (std::size_t i = 0; i < p.size(); ++i)
        if (i != 5) {
            EXPECT_GE(offAt[i], 0) << "plant " << i;
        }
    // Every tenth place shares a group. With p[5] gone, p[11] moves from place 11 to place 10 and
    // goes off with p[0] at place 0; had the places stayed fixed, it would go with p[1].
    EXPECT_EQ(offAt[11], offAt[0]);
    EXPECT_NE(offAt[11], offAt[1]);
    EXPECT_EQ(offAt[6], offAt[5 - 1] + 1) << "the plant after the removed one takes its place";
    EXPECT_EQ(field->StandingCount(), 11u);
}

TEST(Field, NearestPlantIsTheFirstPlacedOfTheEquallyNearStandingOnes) {
    HarvestRig rig;
    TestCell* field = rig.Field({{30, 0, 10}, {-3, 0, 10}, {3, 0, 10}, {0, 0, 60}, {0, 0, 14}});
    std::vector<GameObject*> p;
    for (const Ref<GameObject>& r : field->PlantLogics()) p.push_back(r.Get());
    rig.Frame();
    // Two plants are 3 away, at x -3 and x 3, and the one at z 14 is 4 away. The tie goes to the
    // one placed first, and once that is removed the other takes over.
    EXPECT_EQ(field->NearestPlant(Vec3(0, 0, 10)), p[1]);
    field->RemovePlant(p[1]);
    EXPECT_EQ(field->NearestPlant(Vec3(0, 0, 10)), p[2]);
    EXPECT_EQ(field->NearestPlant(Vec3(0, 0, 58)), p[3]);
    EXPECT_EQ(field->NearestPlant(Vec3(500, 0, -300)), p[0]) << "far outside the field";
    // This passes p[1] a second time. Removing a plant that has already left must change nothing,
    // or the count would not end at exactly 0.
    for (GameObject* plant : p) field->RemovePlant(plant);
    EXPECT_EQ(field->NearestPlant(Vec3(0, 0, 10)), nullptr);
    EXPECT_EQ(field->StandingCount(), 0u);
}

TEST(Field, TravellingRebuildsTheFieldFromTheStoredIslandAndReturnsTheCar) {
    HarvestRig rig;
    ScopedUserData progress({{ConstantDefine::StageLevel, 1}});
    UserData& data = progress.data();
    GameObject* managerObj = rig.engine.CreateGameObject("LevelManager");
    auto* level = managerObj->AddComponent<LevelManager>();
    rig.Car(Vec3(3, 0, 40));
    rig.Frame();
    ASSERT_NE(level->GetLevel(), nullptr);
    EXPECT_EQ(level->LevelObject()->name(), "Island01");
    GameObject* grassDrop = level->GetDropGem(1);
    ASSERT_NE(grassDrop, nullptr);
    EXPECT_EQ(grassDrop->name(), "GrassDrop");
    EXPECT_EQ(level->GetDropGem(1), grassDrop) << "cached for the island";

    Ref<GameObject> old(level->LevelObject());
    // ChangeLevel() takes no island number, so the choice has to be stored before it is called.
    data.SetSelectLevel(9);
    EventManager::Instance().Broadcast(EventDefine::UI_ChangeLevel, EventArgs::Empty());
    level->ChangeLevel();
    // The old island is destroyed by the end of this frame. The Ref taken earlier shows that, as
    // LevelObject() already names the new island.
    rig.Frame();
    EXPECT_FALSE(old) << "the old island goes with its plants";
    EXPECT_EQ(level->LevelObject()->name(), "Island09");
    EXPECT_EQ(level->GetProgress(), 0);
    // The same kind number now gives another drop, so the drop cached for the old island must not
    // outlive it.
    EXPECT_EQ(level->GetDropGem(1)->name(), "FlowerDrop") << "kind 1 of islands 9 to 16 is the flower";
    EXPECT_EQ(rig.car->transform()->position(), Vec3(0, 0, 16.5f));
    EXPECT_EQ(rig.move->GetCurHarvestSpeed(), 50) << "island 9 slows the car to the floor";
}

TEST(Field, CutsVibrateOncePerTwelveHundredthsAtMostAndNotWhenSwitchedOff) {
    for (bool on : {true, false}) {
        HarvestRig rig;
        JavaBridge::RegisterDesktopClasses();
        // The pulse timing and the record outlast a rig, so both are cleared before each pass.
        // Otherwise the first pass could hold back or add pulses in the second.
        VibratorTool::ResetForTest();
        DesktopVibrator::ClearRecord();
        ScopedUserData progress({{ConstantDefine::IsVibrator, on ? 1 : 0}});
        rig.Field(Row(30));
        LevelManager* level = LevelManager::Instance();
        // A cut every physics step for 0.6 s: faster than the pulses may come.
        for (int i = 0; i < 30; ++i) {
            level->Harvest();
            rig.Frame();
        }
        const auto& pulses = DesktopVibrator::Record().pulses;
        if (on) {
            // Pulses are at least 0.12 s apart, six frames of 0.02 s, so of the 30 cuts numbers 1,
            // 7, 13, 19 and 25 vibrate. Cuts in between are dropped, not saved up for later.
            EXPECT_EQ(pulses.size(), 5u) << "one pulse per 0.12 s over 0.6 s";
            for (const auto& p : pulses) EXPECT_EQ(p.durationMs, 35);
        } else {
            EXPECT_TRUE(pulses.empty());
        }
    }
}

}  // namespace
}  // namespace hi::test
