/*
 * Checks that a vehicle's control panel is shown while its body has the Maincar tag: the tag is
 * read again each frame, so a change shows after the next Step().
 */
#include "TestWorld.h"

#include "scripts/machines/lifting/streamWorking.h"

namespace gb::test {
namespace {

class streamWorkingTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        roller = Create("Roller");
        panel = Create("RollerPanel");
        working = Create("Working")->AddComponent<streamWorking>();
        working->StreamBody = roller;
        working->StreamController = panel;
    }
    GameObject* roller = nullptr;
    GameObject* panel = nullptr;
    streamWorking* working = nullptr;
};

TEST_F(streamWorkingTest, ThePanelFollowsTheActiveVehicleTagFrameByFrame) {
    Step();
    EXPECT_FALSE(panel->activeSelf());
    roller->tag = "Maincar";
    Step();
    EXPECT_TRUE(panel->activeSelf());
    roller->tag = "Untagged";
    Step();
    EXPECT_FALSE(panel->activeSelf());
}

// The panel is hidden inside setEnabled itself, with no frame in between. This matters because a
// disabled component gets no further update in which to do it.
TEST_F(streamWorkingTest, DisablingTheComponentHidesThePanel) {
    roller->tag = "Maincar";
    Step();
    working->setEnabled(false);
    EXPECT_FALSE(panel->activeSelf());
    working->setEnabled(true);
    working->StreamController.reset();
    working->setEnabled(false);   // nothing to hide
}

} // namespace
} // namespace gb::test
