/*
 * Drives the fork lifter's level by handing zone colliders straight to ForkLifter and checking
 * what it shows, hides and counts. The zones form a chain in which each touch hides its own zone,
 * moves a stack between the pick-up points, the forks and the shelves, and shows the next zone
 * with the arrow on it. The last drop starts a delay, after which the complete panel appears and
 * the ad and analytics calls are recorded. Other tests cover foreign colliders, a drop out of
 * order, and the mast that follows the load on the forks.
 */
#include "state/SpineWorld.h"

#include "platform/physics/BoxCollider.h"
#include "scripts/driving/LookAt.h"
#include "scripts/machines/lifting/ForkLifter.h"
#include "scripts/machines/lifting/ForkLifterMast.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/GoalCounter.h"

#include <array>

namespace gb::test {
namespace {

// Level 10's objects as the scene holds them: zone "0" shown, every other zone hidden, the
// stacks waiting, the shelves empty; contacts are delivered directly.
class ForkLifterTest : public SpineWorld {
protected:
    void SetUp() override {
        SpineWorld::SetUp();
        Gameconstant::selectedlevel = 10;
        Prefs::SetInt("levelno", 10);
        lifter = Create("ForkLifter");
        lifter->tag = "Maincar";
        fork = lifter->AddComponent<ForkLifter>();
        boxes = Panel("ForkLifterBoxes");
        arrow = Create("Arrow")->AddComponent<LookAt>();
        panel = Panel("CompletePanel");
        sound = Create("Game play Sound");
        for (int i = 0; i < 6; ++i) {
            zones[i] = Create(std::to_string(i));
            zones[i]->AddComponent<BoxCollider>()->isTrigger = true;
            // The zone's name is what ForkLifter goes by, and only the first zone starts active.
            zones[i]->SetActive(i == 0);
        }
        for (int i = 0; i < 3; ++i) {
            pick[i] = Create("PickBoxes" + std::to_string(i));
            placed[i] = Panel("PlacedBoxes" + std::to_string(i));
        }
        fork->dialog_cmplt = panel;
        fork->sound_GP = sound;
        fork->forkLifterBoxes = boxes;
        fork->forkLifterArrow = arrow;
        // The destinations follow the order of the course, not the zone names: after zone 0 come
        // 3, 1, 4, 2 and 5. Changing one of these lines means changing kCourse as well.
        fork->destinationOne = zones[3];
        fork->destinationTwo = zones[1];
        fork->destinationThree = zones[4];
        fork->destinationFour = zones[2];
        fork->destinationFive = zones[5];
        fork->pickBoxesOne = pick[0];
        fork->pickBoxesTwo = pick[1];
        fork->pickBoxesThree = pick[2];
        fork->placedBoxesOne = placed[0];
        fork->placedBoxesTwo = placed[1];
        fork->placedBoxesThree = placed[2];
        arrow->target = zones[0];
        Step();
    }

    // Calls the handler directly, so it works on a hidden zone too. Tests check that a zone is
    // shown when that matters.
    void Touch(GameObject* zone) { fork->OnTriggerEnter(zone->GetComponent<Collider>()); }
    int ShownZones() const {
        int n = 0;
        for (GameObject* z : zones) n += z->activeSelf() ? 1 : 0;
        return n;
    }

    GameObject *lifter = nullptr, *boxes = nullptr, *panel = nullptr, *sound = nullptr;
    ForkLifter* fork = nullptr;
    LookAt* arrow = nullptr;
    std::array<GameObject*, 6> zones{};
    std::array<GameObject*, 3> pick{};
    std::array<GameObject*, 3> placed{};
};

// One touch on the course and the state expected right after it. The two counts are running
// totals, not changes.
struct Step6 {
    int zone;          // touched
    int next;          // zone shown and aimed at afterwards; -1 after the last drop
    bool carrying;     // stack on the forks afterwards
    int pickedSoFar;   // stacks gone from the pick-up points
    int placedSoFar;   // stacks standing on the shelves
};

// Pick-ups and drops take turns. In the third row, touching zone 1 loads the second stack: zone 4
// is shown next, the forks are full, two stacks are picked and one is placed.
constexpr Step6 kCourse[] = {
    {0, 3, true, 1, 0}, {3, 1, false, 1, 1}, {1, 4, true, 2, 1},
    {4, 2, false, 2, 2}, {2, 5, true, 3, 2}, {5, -1, false, 3, 3},
};

TEST_F(ForkLifterTest, TheSixZonesInOrderPlaceTheThreeStacksAndCompleteTheLevel) {
    for (const Step6& s : kCourse) {
        SCOPED_TRACE("zone " + std::to_string(s.zone));
        // Stops the test if the chain is broken, since the later rows would only repeat the same
        // failure.
        ASSERT_TRUE(zones[s.zone]->activeSelf());
        Touch(zones[s.zone]);
        EXPECT_FALSE(zones[s.zone]->activeSelf());
        EXPECT_EQ(boxes->activeSelf(), s.carrying);
        EXPECT_EQ(GoalCounter::count(), s.placedSoFar);
        EXPECT_EQ(GoalCounter::goal(), 3);
        for (int i = 0; i < 3; ++i) {
            // Stacks go in index order. With two picked and one placed, only pick[2] is still
            // waiting and only placed[0] stands on its shelf.
            EXPECT_EQ(pick[i]->activeSelf(), i >= s.pickedSoFar);
            EXPECT_EQ(placed[i]->activeSelf(), i < s.placedSoFar);
        }
        // The last drop has no next zone, so -1 must not be used as an index.
        if (s.next < 0) continue;
        EXPECT_EQ(ShownZones(), 1);
        EXPECT_TRUE(zones[s.next]->activeSelf());
        EXPECT_EQ(arrow->target.get(), zones[s.next]);
        EXPECT_FALSE(panel->activeSelf());
    }
    EXPECT_EQ(ShownZones(), 0);
    // The panel is still hidden at 1.9 s and shown by 2.1 s, which pins the delay at about 2 s.
    StepSeconds(1.9);
    EXPECT_FALSE(panel->activeSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(sound->activeSelf());
    EXPECT_FALSE(lifter->activeSelf());
    // Completing the level here leaves the stored number at 10.
    EXPECT_EQ(Prefs::GetInt("levelno"), 10);
    // The whole list is compared, so a second ad or an extra call would fail the test as well.
    EXPECT_EQ(ads->calls, std::vector<std::string>{"interstitial 3"});
    EXPECT_EQ(analytics->texts, (std::vector<std::string>{"LogScreen:Gameplay Level 10 Complete Screen",
                                                          "Level Progression:Level 10 Successful:0"}));
}

TEST_F(ForkLifterTest, AColliderOfAnyOtherNameChangesNothing) {
    // The match has to be on the exact name. "00" and " 0" would pass as zone 0 if the name were
    // read as a number, and "6" is one past the last zone.
    for (const char* name : {"Shelf", "00", "6", "", "Maincar", " 0"}) {
        GameObject* other = Create(name);
        fork->OnTriggerEnter(other->AddComponent<BoxCollider>());
        EXPECT_TRUE(other->activeSelf()) << name;
    }
    fork->OnTriggerEnter(nullptr);
    // Longer than the delay of the complete panel, so a completion started by mistake would show
    // up below.
    StepSeconds(3);
    EXPECT_TRUE(zones[0]->activeSelf());
    EXPECT_EQ(ShownZones(), 1);
    EXPECT_FALSE(boxes->activeSelf());
    EXPECT_TRUE(pick[0]->activeSelf());
    EXPECT_EQ(arrow->target.get(), zones[0]);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(ads->calls.empty());
}

// The code does not check the forks: a drop touched first still places the first stack.
TEST_F(ForkLifterTest, ADropBeforeThePickUpStillPlacesTheFirstStack) {
    // Shown by hand, as the course would show it only after zone 0 has been touched.
    zones[3]->SetActive(true);
    Touch(zones[3]);
    EXPECT_TRUE(placed[0]->activeSelf());
    EXPECT_FALSE(boxes->activeSelf());
    EXPECT_TRUE(pick[0]->activeSelf());
    EXPECT_EQ(arrow->target.get(), zones[1]);
    EXPECT_TRUE(zones[1]->activeSelf());
}

TEST_F(ForkLifterTest, TheCarriageRisesWithAStackAndComesDownWithout) {
    GameObject* carriage = Create("Carriage", lifter->transform());
    carriage->transform()->setLocalPosition({0, 0.35f, 1.0f});
    auto* mast = lifter->AddComponent<ForkLifterMast>();
    mast->carriage = carriage;
    // The mast watches the stack on the forks: the carriage goes up while this object is active
    // and comes down when it is hidden.
    mast->load = boxes;
    Step();
    Touch(zones[0]);
    StepSeconds(0.5);
    const float midway = carriage->transform()->localPosition().y;
    // Half a second after the pick-up the carriage is between its two heights, so it travels there
    // and does not jump.
    EXPECT_GT(midway, 0.36f);
    EXPECT_LT(midway, 0.35f + mast->liftHeight);
    StepSeconds(3);
    EXPECT_NEAR(carriage->transform()->localPosition().y, 0.35f + mast->liftHeight, 1e-4f);
    Touch(zones[3]);
    StepSeconds(3);
    EXPECT_NEAR(carriage->transform()->localPosition().y, 0.35f, 1e-4f);
    // Only the height may change. The carriage keeps its place in front of the lifter.
    EXPECT_FLOAT_EQ(carriage->transform()->localPosition().z, 1.0f);
}

} // namespace
} // namespace gb::test
