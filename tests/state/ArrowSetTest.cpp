/*
 * Tests how a trigger re-aims the crane's arrow. The fixture builds a tree of level groups and
 * calls OnTriggerEnter directly, so no physics runs; what counts is the selected level, the tag of
 * the entering object and the children found under the group.
 */
#include "TestWorld.h"

#include "platform/physics/BoxCollider.h"
#include "scripts/driving/LookAt.h"
#include "scripts/state/ArrowSet.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/levelManage.h"

namespace gb::test {
namespace {

class ArrowSetTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        GameObject* levels = Create("Levels");
        // Names carry both indices, so a target of "G5C1" tells at once that group 5, child 1 was
        // chosen.
        for (int g = 0; g < 10; ++g) {
            GameObject* group = Create("Group" + std::to_string(g), levels->transform());
            for (int c = 0; c < 3; ++c) Create("G" + std::to_string(g) + "C" + std::to_string(c), group->transform());
        }
        manage = levels->AddComponent<levelManage>();
        arrow = Create("craneArrow")->AddComponent<LookAt>();
        start = Create("start");
        arrow->target = start;
        manage->crane_Arrow = arrow;
        set = Create("ArrowSet")->AddComponent<ArrowSet>();
        set->lvlmng = manage;
        set->levels = levels;
        hook = Create("Hook");
        hook->tag = "hook";
        hook->AddComponent<BoxCollider>();
        other = Create("Car");
        other->tag = "Maincar";
        other->AddComponent<BoxCollider>();
    }
    // Puts the arrow back on start first, so "start" in the result means that the trigger left it
    // alone.
    std::string TargetAfter(int level, GameObject* entering) {
        Gameconstant::selectedlevel = level;
        arrow->target = start;
        set->OnTriggerEnter(entering->GetComponent<Collider>());
        return arrow->target ? arrow->target->name : "none";
    }

    levelManage* manage = nullptr;
    LookAt* arrow = nullptr;
    GameObject* start = nullptr;
    ArrowSet* set = nullptr;
    GameObject* hook = nullptr;
    GameObject* other = nullptr;
};

TEST_F(ArrowSetTest, TheHookReaimsTheCraneArrowOnLevelsTwoAndSixOnly) {
    // The group index is the level minus one: level 2 leads to group 1 and level 6 to group 5,
    // each time to child 1.
    EXPECT_EQ(TargetAfter(2, hook), "G1C1");
    EXPECT_EQ(TargetAfter(6, hook), "G5C1");
    for (int level : {1, 4, 7, 10}) EXPECT_EQ(TargetAfter(level, hook), "start") << level;
    EXPECT_EQ(TargetAfter(2, other), "start");
}

TEST_F(ArrowSetTest, MissingGroupsOrArrowChangeNothing) {
    // Leaves group 1 with child 0 alone, so the wanted child 1 no longer exists.
    DestroyImmediate(GameObject::Find("G1C2"));
    DestroyImmediate(GameObject::Find("G1C1"));
    EXPECT_EQ(TargetAfter(2, hook), "start");
    manage->crane_Arrow.reset();
    Gameconstant::selectedlevel = 6;
    set->OnTriggerEnter(hook->GetComponent<Collider>());
    EXPECT_EQ(arrow->target.get(), start);
}

} // namespace
} // namespace gb::test
