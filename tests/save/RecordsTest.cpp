// The island, skin and pet records and their lookups.

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "save/LevelData.h"
#include "save/OwnerSkinData.h"
#include "save/PetData.h"
#include "save/SkinData.h"

namespace hi::test {
namespace {

TEST(LevelData, RecordsStarsInFirstStarOrderAndKeepsTheBestCount) {
    LevelData d;
    EXPECT_EQ(d.GetUnlockMaxLevel(), 1);
    EXPECT_EQ(d.GetLevelInfo(1), nullptr);
    d.UpdateLevelInfo(2, 1);
    d.UpdateLevelInfo(1, 3);
    d.UpdateLevelInfo(1, 1);  // lower than before: the best count stays
    d.UpdateLevelInfo(2, 2);  // higher: replaces
    // An update for a known island changes its record in place, so four calls leave two records,
    // and island 2 stays first because it was recorded first.
    ASSERT_EQ(d.levelInfos.size(), 2u);
    EXPECT_EQ(d.levelInfos[0], (LevelInfo{2, 2, 0, 0}));
    EXPECT_EQ(d.levelInfos[1], (LevelInfo{1, 3, 0, 0}));
    EXPECT_EQ(d.GetUnlockMaxLevel(), 2);
}

TEST(LevelData, StarRewardsMarkGoldAtTwoAndGemsAtThreeOnly) {
    struct Case {
        int star;
        LevelInfo after;
    } cases[] = {
        {1, {5, 3, 0, 0}}, {2, {5, 3, 1, 0}}, {3, {5, 3, 0, 1}}, {4, {5, 3, 0, 0}}, {0, {5, 3, 0, 0}}};
    for (const Case& c : cases) {
        LevelData d;
        d.UpdateLevelInfo(5, 3);
        // Star 2 sets the third number of the record and star 3 the fourth; 1, 4 and 0 leave both
        // at 0. Star 3 does not mark the reward of star 2 as well.
        d.UpdateStarReward(5, c.star);
        d.UpdateStarReward(6, c.star);  // no record: nothing happens
        ASSERT_EQ(d.levelInfos.size(), 1u);
        EXPECT_EQ(d.levelInfos[0], c.after) << "star " << c.star;
    }
}

TEST(LevelData, TheHighestUnlockedIslandIgnoresStarlessAndBelowOneRecords) {
    LevelData d;
    // Island 7 has no stars, and -3 and 0 are below 1, which leaves 4. When no record counts, the
    // answer is 1, the same as for empty data.
    d.levelInfos = {{7, 0, 0, 0}, {-3, 2, 0, 0}, {0, 3, 0, 0}, {4, 1, 0, 0}};
    EXPECT_EQ(d.GetUnlockMaxLevel(), 4);
    d.levelInfos = {{-3, 2, 0, 0}};
    EXPECT_EQ(d.GetUnlockMaxLevel(), 1);
}

TEST(SkinData, DefinesRedefinesAndUnlocksByTheFirstMatchingId) {
    SkinData d;
    d.InitSkinInfo(2, "icon_2", 3, 50, false);
    // The same id again overwrites the other fields of the first record instead of adding a
    // second.
    d.InitSkinInfo(2, "icon_x", 4, 60, true);
    ASSERT_EQ(d.skinInfos.size(), 1u);
    EXPECT_EQ(d.skinInfos[0], (SkinInfo{2, "icon_x", 4, 60, true}));
    d.UnlockSkin(9);  // unknown: a bare owned record
    ASSERT_NE(d.GetSkinInfo(9), nullptr);
    EXPECT_TRUE(d.GetSkinInfo(9)->isOwner);
    EXPECT_EQ(d.GetSkinInfo(9)->icon, "");
    EXPECT_EQ(d.GetSkinInfo(3), nullptr);
}

TEST(OwnerSkinData, KeepsEachIdOnceInTheOrderAdded) {
    OwnerSkinData d;
    // The second 3 and the second 1 are dropped, and the first ones keep their places.
    for (int id : {3, 1, 3, 2, 1}) d.AddSkin(id);
    EXPECT_EQ(d.skinIds, (std::vector<int>{3, 1, 2}));
}

TEST(PetData, AddsWithoutCheckingAndUpgradesTheFirstRecordOnly) {
    Log::SetConsole(false);
    PetData d;
    d.AddPet(4);
    d.AddPet(4);
    d.UpgradePet(4);
    d.UpgradePet(7);  // not owned: logged, nothing changes
    ASSERT_EQ(d.petInfos.size(), 2u);
    EXPECT_EQ(d.petInfos[0], (PetInfo{4, 2}));
    EXPECT_EQ(d.petInfos[1], (PetInfo{4, 1}));
    // The pointer leads to the record in petInfos itself, not to a copy, so it should not be kept
    // across an AddPet, which may move the records.
    EXPECT_EQ(d.GetPetInfo(4), &d.petInfos[0]);
    EXPECT_EQ(d.GetPetInfo(7), nullptr);
    Log::SetConsole(true);
}

}  // namespace
}  // namespace hi::test
