// Blades and plants: driving into a field cuts each plant once, slows the car for the hold
// time, and bursts every cut plant into its effect and its drop.

#include <gtest/gtest.h>

#include "config/ConstantDefine.h"
#include "economy/BoosterManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "save/UserData.h"
#include "support/HarvestRig.h"
#include "support/ScopedUserData.h"
#include "world/car/PlayerLogic.h"
#include "world/car/PlayerMoveCtrl.h"
#include "world/car/RotateSaw.h"
#include "world/car/SawColor.h"
#include "world/car/SawLogic.h"
#include "world/field/PlantLogic.h"
#include "world/field/TestCell.h"
#include "world/input/Joystick.h"
#include "world/props/PropStrengthen.h"
#include "world/props/PropTNT.h"

namespace hi::test {
namespace {

// Steps the rig until `done` (at most 10 s of 0.02 s frames); false when it never came, so a
// broken behaviour fails the test instead of hanging it.
template <class Done>
bool FrameUntil(HarvestRig& rig, Done done) {
    for (int frame = 0; frame < 500; ++frame) {
        if (done()) return true;
        rig.Frame();
    }
    // The condition is tested before each frame, so one that already holds costs no time, and this
    // last test still counts what frame 500 brought about.
    return done();
}

// Presses the joystick's notifications as a finger would: press, then a drag.
void Drive(Vec2 dir) {
    Joystick::OnJoystickPress.Raise();
    Joystick::OnJoystickDrag.Raise(dir);
}

// A block of plants `cols` wide (1 apart, centred on x = 0) and `rows` deep from z.
std::vector<Vec3> Block(int cols, int rows, float z) {
    std::vector<Vec3> out;
    // Rows run away from the car and columns sideways. Three columns stand at x -1, 0 and 1;
    // dividing by 2.0f keeps an even width centred too, two columns standing at -0.5 and 0.5.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            out.push_back(Vec3(static_cast<float>(c) - (cols - 1) / 2.0f, 0, z + static_cast<float>(r)));
    return out;
}

// One blade faces a single file of 8 plants, four blades face three columns, 24 plants, where
// blades overlap. A plant counted twice would push CurCount() past AllCount(), so the equality
// catches double cuts as well as missed ones.
TEST(Cutting, EveryPlantIsCutOnceHoweverManyBladesTouchIt) {
    for (int blades : {1, 4}) {
        HarvestRig rig;
        TestCell* field = rig.Field(Block(blades == 1 ? 1 : 3, 8, 5));
        rig.Car(Vec3(0, 0, 0), blades);
        // The log listens before the car moves, so no star can slip by. With 8 plants the stars
        // fall on cuts 5, 7 and 8 (62.5 %, 87.5 % and 100 %). One cut earns at most one star, so a
        // field that is too small could not give all three.
        EventLog stars(EventDefine::Level_unlockStar);
        rig.Run(0.1f);
        Drive(Vec2(0, 1));
        rig.Run(8);
        EXPECT_EQ(field->CurCount(), field->AllCount()) << blades << " blades";
        EXPECT_TRUE(field->PlantLogics().empty());
        EXPECT_EQ(stars.calls.size(), 3u);
    }
}

TEST(Cutting, ACutPlantShakesThenBurstsIntoItsEffectAndDrop) {
    HarvestRig rig;
    TestCell* field = rig.Field({{0, 0, 3}});
    GameObject* effect = rig.engine.CreateAssetObject("Burst");
    field->m_Effect = Ref<GameObject>(effect);
    rig.Car(Vec3(0, 0, 0));
    // Taken before the cut, because a cut plant leaves the field's list and could not be looked up
    // there afterwards. The Ref also turns false once the object is destroyed, which the end of
    // the test relies on.
    Ref<GameObject> plant(field->PlantLogics()[0].Get());
    rig.Run(0.1f);
    Drive(Vec2(0, 1));
    int framesToCut = 0;
    // Stepping frame by frame stops right at the cut, so the 0.3 s shake can be timed from here.
    // The limit of 200 frames is 4 s.
    while (field->CurCount() == 0 && framesToCut < 200) {
        rig.Frame();
        ++framesToCut;
    }
    ASSERT_EQ(field->CurCount(), 1);
    EXPECT_TRUE(plant->GetComponent<PlantLogic>()->IsCut());
    ASSERT_NE(plant->GetComponent<Animator>(), nullptr);
    EXPECT_EQ(plant->GetComponent<Animator>()->currentState(), "PlantShake");
    EXPECT_TRUE(plant->activeSelf()) << "it shakes for 0.3 s before bursting";
    // One 0.02 s frame more than the shake. The burst only switches the plant off; the object
    // itself lives on for 2 s.
    rig.Run(0.32f);
    EXPECT_FALSE(plant->activeSelf());
    int bursts = 0;
    // Each matching name adds 1. The asset made above is also called "Burst", but the count of 0
    // at the end shows that this walk does not visit it, so 1 here means exactly one copy was
    // made.
    rig.engine.ForEachObject([&](GameObject& go) { bursts += go.name() == "Burst"; });
    EXPECT_EQ(bursts, 1);
    rig.Run(2.1f);
    EXPECT_FALSE(plant) << "the plant is removed 2 s after its burst";
    bursts = 0;
    rig.engine.ForEachObject([&](GameObject& go) { bursts += go.name() == "Burst"; });
    EXPECT_EQ(bursts, 0) << "the effect removes itself after 2 s";
}

TEST(Cutting, TouchesFromOtherLayersDoNotCut) {
    HarvestRig rig;
    TestCell* field = rig.Field({{0, 0, 0.5f}});
    rig.Car(Vec3(0, 0, -3), 0);  // no blades: only the body reaches the plant
    rig.Run(0.1f);
    Drive(Vec2(0, 1));
    // At full speed, 6.2 units a second, 1.5 s is a little over 9 units, so the body drives from z
    // -3 right over the plant at z 0.5.
    rig.Run(1.5f);
    EXPECT_EQ(field->CurCount(), 0);
}

// The length of the hold depends on the harvest speed: 0.7 s at 150, but 1 s at 50. A single plant
// stands in the way, so no second touch can renew the hold while it is being measured.
TEST(Cutting, ContactHoldsHarvestSpeedForTheHoldTime) {
    struct Case {
        float harvestSpeed;
        float hold;
    } cases[] = {{150, 0.7f}, {50, 1.0f}};
    for (const auto& c : cases) {
        HarvestRig rig;
        rig.Field({{0, 0, 3.5f}});
        rig.Car(Vec3(0, 0, 0));
        rig.Run(0.1f);
        // Set before the touch and again after it, so that both the contact and the countdown see
        // the speed of this case.
        rig.move->harvestSpeed = c.harvestSpeed;
        Drive(Vec2(0, 1));
        float t = 0;
        while (!rig.move->IsHarvesting() && t < 3) {
            rig.Frame();
            t += 0.02f;
        }
        ASSERT_TRUE(rig.move->IsHarvesting());
        rig.move->harvestSpeed = c.harvestSpeed;  // the level's speed would be recomputed by the cut
        float held = 0;
        while (rig.move->IsHarvesting() && held < 3) {
            rig.Frame();
            held += 0.02f;
        }
        // The hold is counted in whole frames of 0.02 s, so the tolerance allows for one frame
        // either way.
        EXPECT_NEAR(held, c.hold, 0.03f) << "harvest speed " << c.harvestSpeed;
    }
}

TEST(Cutting, SpeedDropsAtOnceInTheFieldAndClimbsBackAfter) {
    HarvestRig rig;
    rig.Field(Block(1, 3, 3));
    rig.Car(Vec3(0, 0, 0));
    rig.Run(0.1f);
    Drive(Vec2(0, 1));
    auto* body = rig.car->GetComponent<Rigidbody>();
    float full = rig.move->MoveSpeed();
    EXPECT_FLOAT_EQ(full, 310);
    ASSERT_TRUE(FrameUntil(rig, [&] { return rig.move->IsHarvesting(); }))
        << "the car never started harvesting";
    // IsHarvesting() turned true during the frame before; one more frame lets the movement take up
    // the lower speed. It drops in one go, without the gradual change used on the way back up.
    rig.Frame();
    EXPECT_FLOAT_EQ(rig.move->CurMoveSpeed(), rig.move->GetCurHarvestSpeed());
    EXPECT_FLOAT_EQ(rig.move->GetCurHarvestSpeed(), 150) << "island 1, kind 1, all blade levels 1";
    // Speeds are in units that become a velocity when multiplied by 0.02: 150 gives 3 units a
    // second, and the full 310 gives 6.2.
    EXPECT_NEAR(body->velocity().z, 150 * 0.02f, 1e-3f);
    ASSERT_TRUE(FrameUntil(rig, [&] { return !rig.move->IsHarvesting(); })) << "the harvest never ended";
    float before = rig.move->CurMoveSpeed();
    rig.Frame();
    // The gap shrinks by a tenth each step, so the climb slows as it nears full speed: from 150
    // toward 310 the first step gives 166 and the second 180.4. Reading the speed just before the
    // frame makes the check hold wherever the climb has got to.
    EXPECT_NEAR(rig.move->CurMoveSpeed(), before + (full - before) * 0.1f, 1e-3f)
        << "a tenth of the gap per step";
}

TEST(Cutting, AZeroDragKeepsTheLastVelocityUntilTheFingerLifts) {
    HarvestRig rig;
    rig.Car(Vec3(0, 0, 0));
    auto* body = rig.car->GetComponent<Rigidbody>();
    rig.Run(0.1f);
    Drive(Vec2(0.2f, 0));  // a short push drives at full speed all the same
    rig.Run(0.5f);
    EXPECT_NEAR(body->velocity().x, 310 * 0.02f, 1e-3f);
    EXPECT_NEAR(rig.car->transform()->eulerAngles().y, 90, 0.5f) << "turned to face the push";
    Joystick::OnJoystickDrag.Raise(Vec2(0, 0));  // the finger slid back into the dead zone
    rig.Run(0.2f);
    // Either answer will do for a car that is not driven: it reports no movement, or it reports
    // movement with a direction of zero length.
    EXPECT_FALSE(rig.move->IsMoving() && rig.move->MoveDir().Magnitude() > 0);
    EXPECT_NEAR(body->velocity().x, 310 * 0.02f, 1e-3f) << "not driven, not stopped";
    // No frame runs between the release and the check, so the velocity must be cleared by the
    // release handler itself and not by the next movement step.
    Joystick::OnJoystickRelease.Raise();
    EXPECT_EQ(body->velocity(), Vec3()) << "lifting the finger stops the car at once";
}

TEST(Cutting, InfiniteDamageKeepsFullSpeedAndGreyBlades) {
    HarvestRig rig;
    rig.Field(Block(1, 4, 3));
    rig.Car(Vec3(0, 0, 0));
    // The test keeps this pointer and reads the colour back through it, so the blade has to
    // recolour this very material and not a copy of its own.
    Material* mat = Material::Create("TestSawBlade");
    auto* mesh = rig.blades[0]->AddComponent<MeshRenderer>();
    mesh->SetSharedMaterial(mat);
    rig.blades[0]->AddComponent<SawColor>()->m_SawMesh = Ref<MeshRenderer>(mesh);
    rig.Run(0.1f);
    rig.move->harvestSpeed = 60;
    Drive(Vec2(0, 1));
    ASSERT_TRUE(FrameUntil(rig, [&] { return rig.move->IsHarvesting(); }))
        << "the car never started harvesting";
    // Set again because the cut works out the level's own harvest speed, 150 here, which is above
    // 100 and would leave the blades grey.
    rig.move->harvestSpeed = 60;
    rig.Frame();
    EXPECT_EQ(mat->GetColor("_Color"), (SawColor().colorRed)) << "at 100 or less the blades turn red";
    // The booster starts in the middle of a hold. The hold goes on, as IsHarvesting() shows; only
    // its effect on the speed and the colour is lifted, by the next frame.
    BoosterManager::Instance()->StartBooster(BoosterType::InfiniteDamage);
    rig.Frame();
    EXPECT_TRUE(rig.move->IsHarvesting());
    EXPECT_FLOAT_EQ(rig.move->GetMoveSpeed(), rig.move->MoveSpeed());
    EXPECT_EQ(mat->GetColor("_Color"), (SawColor().colorGeneral));
}

TEST(Cutting, BladeSetOfTheLevelShowsAndTheLastSetCoversHigherLevels) {
    HarvestRig rig;
    rig.Car(Vec3(0, 0, 0));
    auto* logic = rig.car->GetComponent<PlayerLogic>();
    Transform* sets = logic->m_SawLevelParent->transform();
    // The rig's car brings the first set as child 0, so these become children 1 to 4 and level n
    // shows child n - 1. Level 7 has no set of its own and falls back to child 4.
    for (int i = 2; i <= 5; ++i) rig.engine.CreateGameObject("Saw" + std::to_string(i), sets);
    struct Case {
        int level, shown;
    } cases[] = {{1, 0}, {3, 2}, {5, 4}, {7, 4}};
    // The levels run one after another on the same car, so each step also proves that the set
    // shown before is switched off again.
    for (const auto& c : cases) {
        logic->PropTest(c.level);
        for (int i = 0; i < sets->childCount(); ++i)
            EXPECT_EQ(sets->GetChild(i)->gameObject()->activeSelf(), i == c.shown)
                << "level " << c.level << " set " << i;
    }
}

TEST(Cutting, TheThirdStarShowsTheNextIslandNoticeUntilTheCarTravels) {
    HarvestRig rig;
    rig.Car(Vec3(0, 0, 0));
    auto* logic = rig.car->GetComponent<PlayerLogic>();
    GameObject* notice = rig.engine.CreateGameObject("NextLevelNotice", rig.car->transform());
    // The height matters for the direction check below: a notice exactly at the origin would have
    // no direction toward it. From 2.6 above, with the car at the origin, it has to look straight
    // down.
    notice->transform()->SetLocalPosition(Vec3(0, 2.6f, 0));
    logic->m_NextLevelNotice = Ref<GameObject>(notice);
    rig.Frame();
    EXPECT_FALSE(notice->activeSelf()) << "hidden from the first frame";
    for (int star : {1, 2})
        EventManager::Instance().Broadcast(EventDefine::Level_unlockStar, EventArgs{star});
    EXPECT_FALSE(notice->activeSelf());
    EventManager::Instance().Broadcast(EventDefine::Level_unlockStar, EventArgs{3});
    EXPECT_TRUE(notice->activeSelf());
    rig.Frame();
    Vec3 toOrigin = (Vec3::Zero() - notice->transform()->position()).Normalized();
    // Both vectors have length 1, so their dot product is 1 only when they point the same way.
    EXPECT_NEAR(Dot(notice->transform()->forward(), toOrigin), 1, 1e-4f) << "it faces the world's origin";
    EventManager::Instance().Broadcast(EventDefine::UI_ChangeLevel, EventArgs::Empty());
    EXPECT_FALSE(notice->activeSelf());
}

TEST(Cutting, BladeSpinReturnsToExactlyZeroAtAFullTurn) {
    HarvestRig rig;
    GameObject* saw = rig.engine.CreateGameObject("Saw");
    auto* spin = saw->AddComponent<RotateSaw>();
    spin->m_Saw = Ref<GameObject>(saw);
    rig.Frame();
    EXPECT_FLOAT_EQ(spin->Speed(), 270);
    float last = spin->Angle();
    bool wrapped = false;
    // At 270 degrees a second a frame adds 5.4 degrees, so a turn takes about 67 frames and 80 are
    // enough to see it end.
    for (int i = 0; i < 80 && !wrapped; ++i) {
        rig.Frame();
        // A smaller angle than the last marks the end of a turn. The angle is then set to 0 and
        // the excess dropped: 356.4 + 5.4 = 361.8 becomes 0, not 1.8.
        if (spin->Angle() < last) {
            wrapped = true;
            EXPECT_EQ(spin->Angle(), 0.0f);
        }
        last = spin->Angle();
    }
    EXPECT_TRUE(wrapped);
}

TEST(Cutting, SwitchingABladeSetOffWhileItHoldsReleasesTheCar) {
    HarvestRig rig;
    rig.Field({{0, 0, 2.4f}});
    rig.Car(Vec3(0, 0, 0));
    rig.Run(0.1f);
    Drive(Vec2(0, 1));
    ASSERT_TRUE(FrameUntil(rig, [&] { return rig.move->IsHarvesting(); }))
        << "the car never started harvesting";
    // The blade's parent is the whole set. No frame follows, so the list of holding blades and the
    // car's state must both be cleared while the set is being switched off.
    rig.blades[0]->transform()->parent()->gameObject()->SetActive(false);
    EXPECT_TRUE(SawLogic::Harvesting().empty());
    EXPECT_FALSE(rig.move->IsHarvesting()) << "no blade is left to end the hold";
}

TEST(Cutting, StrengtheningBlockAddsThreeBladeLevelsForThisRunOnly) {
    HarvestRig rig;
    rig.Car(Vec3(0, 0, 0));
    auto* logic = rig.car->GetComponent<PlayerLogic>();
    Transform* sets = logic->m_SawLevelParent->transform();
    // Six sets in all, one more than the level reached. With five, the set of level 5 would also
    // be the last one, and the check could not tell level 5 from any higher level.
    for (int i = 2; i <= 6; ++i) rig.engine.CreateGameObject("Saw" + std::to_string(i), sets);
    GameObject* effect = rig.engine.CreateGameObject("UpgradeEffect", rig.car->transform());
    effect->SetActive(false);
    logic->m_UpgradeEffect = Ref<GameObject>(effect);
    ScopedUserData progress({{ConstantDefine::Blade_CountLevel, 2}});
    UserData& data = progress.data();
    GameObject* block = rig.engine.CreateGameObject("Strengthen");
    block->transform()->SetPosition(Vec3(0, 0, 3));
    auto* box = block->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetCenter(Vec3(0, 0.4f, 0));
    block->AddComponent<PropStrengthen>();
    rig.Run(0.1f);
    Drive(Vec2(0, 1));
    // About 1.9 units at full speed: enough for the car to touch the block 3 units ahead, yet
    // shorter than the block's half-second delay.
    rig.Run(0.3f);
    Joystick::OnJoystickRelease.Raise();
    EXPECT_TRUE(block->activeSelf()) << "the block acts half a second after the touch";
    // The car is standing still by now, so the delay has to run on without further contact.
    rig.Run(0.5f);
    EXPECT_FALSE(block->activeSelf());
    EXPECT_EQ(data.Blade_CountLevel(), 5);
    EXPECT_TRUE(sets->GetChild(4)->gameObject()->activeSelf()) << "the set of level 5";
    int effects = 0;
    rig.engine.ForEachObject(
        [&](GameObject& go) { effects += go.name() == "UpgradeEffect" && go.activeSelf(); });
    EXPECT_EQ(effects, 1);
    // The live data says 5 while the store keeps 2, so a fresh load would start from level 2
    // again.
    EXPECT_EQ(progress.store().GetInt(ConstantDefine::Blade_CountLevel, 0), 2) << "the gift is not saved";
}

TEST(Cutting, TNTGoesOffUnderTheCarButNotUnderABlade) {
    for (bool bladesOnly : {false, true}) {
        HarvestRig rig;
        rig.Car(Vec3(0, 0, 0));
        GameObject* bang = rig.engine.CreateAssetObject("Bang");
        GameObject* tnt = rig.engine.CreateGameObject("TNT");
        tnt->transform()->SetPosition(Vec3(0, 0, 3));
        auto* box = tnt->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        // The block reaches from z 2.8 to 3.2, narrow enough for a car parked at z 1.4 to have its
        // blade over it and its body clear of it.
        box->SetSize(Vec3(0.4f, 0.8f, 0.4f));
        box->SetCenter(Vec3(0, 0.4f, 0));
        tnt->AddComponent<PropTNT>()->m_BombEffect = Ref<GameObject>(bang);
        Ref<GameObject> ref(tnt);
        rig.Run(0.1f);
        if (bladesOnly) {
            // Park with the blade over the block, the body short of it.
            rig.car->transform()->SetPosition(Vec3(0, 0, 1.4f));
            // Half a second is 25 frames, ample time for a touch to be reported, so a block that
            // is still on was left alone by the blade.
            rig.Run(0.5f);
            EXPECT_TRUE(tnt->activeSelf());
        } else {
            Drive(Vec2(0, 1));
            rig.Run(1);
            EXPECT_FALSE(tnt->activeSelf());
            int booms = 0;
            rig.engine.ForEachObject([&](GameObject& go) { booms += go.name() == "Bang"; });
            EXPECT_EQ(booms, 1);
            // As with a cut plant, the block is first only switched off; the object is destroyed
            // later, and the Ref turns false then.
            rig.Run(2.1f);
            EXPECT_FALSE(ref);
        }
    }
}

}  // namespace
}  // namespace hi::test
