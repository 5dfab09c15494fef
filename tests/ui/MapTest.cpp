// The island map's entries: which islands are open, their stars, the marker on the island
// being played; and where the map scrolls to.

#include <gtest/gtest.h>

#include "save/UserData.h"
#include "support/HarvestRig.h"
#include "support/ScopedUserData.h"
#include "ui/windows/MapWindow.h"
#include "ui/windows/UILevelItem.h"

namespace hi::test {
namespace {

// Builds island entries by hand and checks what UILevelItem makes of the saved progress, then
// checks MapWindow::JumpY on its own. Progress goes into the UserData of a ScopedUserData first,
// then MakeEntry wires an entry whose object is still inactive, and the test switches it on and
// reads the active flags of its children. An entry therefore needs both its record and its
// references in place before that switch. The raw pointers in the struct are kept beside the
// item's own references so the checks can reach each child directly.
struct Entry {
    UILevelItem* item;
    GameObject* lock;
    GameObject* open;
    std::vector<GameObject*> stars;
    GameObject* current;
    GameObject* travel;
};

Entry MakeEntry(HarvestRig& rig, int level) {
    GameObject* go = rig.engine.CreateGameObject("Island");
    // Inactive while the children and references are added, so the item is first activated by the
    // test, with its level and all its references set.
    go->SetActive(false);
    Entry e{};
    auto child = [&](const char* name, Transform* parent) {
        return rig.engine.CreateGameObject(name, parent);
    };
    e.lock = child("Locked", go->transform());
    e.open = child("Unlocked", go->transform());
    GameObject* stars = child("Stars", go->transform());
    for (int i = 0; i < 3; ++i) e.stars.push_back(child("Star", stars->transform()));
    e.current = child("Current", go->transform());
    e.travel = child("TravelBtn", go->transform());
    e.item = go->AddComponent<UILevelItem>();
    e.item->level = level;
    e.item->m_Lock = Ref<GameObject>(e.lock);
    e.item->m_Unlock = Ref<GameObject>(e.open);
    e.item->line = Ref<GameObject>(child("Line", go->transform()));
    e.item->m_Stars = Ref<GameObject>(stars);
    e.item->m_CurIslandNotice = Ref<GameObject>(e.current);
    e.item->m_TravalBtn = Ref<GameObject>(e.travel);
    return e;
}

// Counts the stars' own active flags, so the number says nothing about whether the entry itself is
// open.
int StarsShown(const Entry& e) {
    int n = 0;
    for (GameObject* s : e.stars) n += s->activeSelf() ? 1 : 0;
    return n;
}

TEST(Map, IslandsOpenFromTheStarsOfTheOneBeforeOrFromTheirOwnRecord) {
    HarvestRig rig;
    ScopedUserData progress;
    UserData& data = progress.data();
    // Islands far up the map.
    data.UpdateLevelInfo(20, 1);
    data.UpdateLevelInfo(23, 2);  // 22 has no record: 23 is open by its own record
    data.UpdateLevelInfo(25, 0);  // a record without a star opens nothing after it
    // Island 21 opens from the single star of 20 and 24 from the two stars of 23, each with no
    // star of its own. 22 stays locked because neither it nor 21 has a record, and 26 because the
    // record of 25 holds no star.
    struct Case {
        int level;
        bool open;
        int stars;
    } cases[] = {{20, true, 1}, {21, true, 0}, {22, false, 0}, {23, true, 2}, {24, true, 0}, {26, false, 0}};
    for (const Case& c : cases) {
        Entry e = MakeEntry(rig, c.level);
        e.item->gameObject()->SetActive(true);
        EXPECT_EQ(e.open->activeSelf(), c.open) << c.level;
        EXPECT_EQ(e.lock->activeSelf(), !c.open) << c.level;
        if (c.open) {
            EXPECT_EQ(StarsShown(e), c.stars) << c.level;
        }
        // Holds only while StageLevel() is none of the islands in the table; the island being
        // played is checked separately below.
        EXPECT_FALSE(e.current->activeSelf()) << c.level;
        EXPECT_TRUE(e.travel->activeSelf()) << c.level << ": every other island offers the trip";
    }
    // The island being played: its marker, no travel button; island 1 is always open.
    Entry here = MakeEntry(rig, data.StageLevel());
    here.item->gameObject()->SetActive(true);
    EXPECT_TRUE(here.current->activeSelf());
    EXPECT_FALSE(here.travel->activeSelf());
    Entry first = MakeEntry(rig, 1);
    first.item->gameObject()->SetActive(true);
    EXPECT_TRUE(first.open->activeSelf());
}

// The expected values follow pages of four islands, 1377 high, with the first page at the largest
// y. Island 5 is on the second page, (5 - 1) / 4 = 1, so y is (7 - 1) * 1377 = 8262. The last
// island of a page sits 619.65 lower, which is 0.45 of a page: island 8 gives 8262 - 619.65 =
// 7642.35.
TEST(Map, OpensOnThePageOfTheCurrentIsland) {
    struct Case {
        int level;
        float y;
    } cases[] = {{1, 7 * 1377.0f}, {3, 7 * 1377.0f},           {4, 7 * 1377.0f - 619.65f},
                 {5, 6 * 1377.0f}, {8, 6 * 1377.0f - 619.65f}, {32, -619.65f}};
    for (const Case& c : cases) EXPECT_NEAR(MapWindow::JumpY(c.level), c.y, 1e-2f) << c.level;
}

}  // namespace
}  // namespace hi::test
