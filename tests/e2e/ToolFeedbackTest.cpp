// What the tools tell the player, on the real gameplay scene played by the level pilots: the
// count of every counted goal, the crane hook's hint line, the drill's ring, the bucket's mark
// and the pop-up for a load tipped away from the dumper.
#include "e2e/GameplayWorld.h"

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scripts/GameKeys.h"
#include "scripts/autopilot/CraneLevers.h"
#include "scripts/autopilot/Pilot.h"
#include "scripts/driving/CameraController.h"
#include "scripts/machines/earth/BucketMark.h"
#include "scripts/machines/earth/LostLoad.h"
#include "scripts/machines/earth/ScoopWorking.h"
#include "scripts/machines/earth/WorkRing.h"
#include "scripts/machines/lifting/HookSign.h"
#include "scripts/machines/lifting/hookAttach.h"
#include "scripts/state/GoalCounter.h"
#include "scripts/state/LevelEnding.h"
#include "scripts/state/Timer.h"
#include "scripts/state/VehicleManager.h"

#include <set>

namespace gb::test {
namespace {

constexpr double kLongest = 400.0;

struct Counted {
    const char* what;
    bool task;
    int number;
    int goal;
    const char* label = nullptr;   // what the HUD says is counted; null: not checked here
};
void PrintTo(const Counted& c, std::ostream* os) { *os << c.what; }

using ToolFeedback = GameplayWorld;

class CountedGoals : public GameplayWorld, public ::testing::WithParamInterface<Counted> {};

// The count shows from the start, only ever rises, and reads the goal when the level is won.
TEST_P(CountedGoals, TheCountShowsAndRisesToItsGoal) {
    const Counted c = GetParam();
    if (c.task) PlayTask(c.number);
    else Play(c.number);
    auto pilot = c.task ? MakeTaskPilot(c.number) : MakeLevelPilot(c.number);
    ASSERT_TRUE(pilot);
    int highest = 0;
    const bool won = RunUntil([&] { return Shown("CompletePanel"); }, kLongest, [&] {
        pilot->Drive();
        if (GoalCounter::goal() != c.goal) return;
        EXPECT_GE(GoalCounter::count(), highest);
        highest = std::max(highest, GoalCounter::count());
    });
    ASSERT_TRUE(won);
    EXPECT_EQ(GoalCounter::goal(), c.goal);
    EXPECT_EQ(highest, c.goal);
    EXPECT_TRUE(Shown("ProgressPanel"));
    if (!c.label) return;
    EXPECT_TRUE(Shown("ProgressWhat"));
    EXPECT_EQ(Obj("ProgressWhat")->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text, c.label);
}

INSTANTIATE_TEST_SUITE_P(Tools, CountedGoals,
                         ::testing::Values(Counted{"pillars", false, 4, 3, "PILLARS PLACED"},
                                           Counted{"shelves", false, 7, 3, "SHELVES PLACED"},
                                           Counted{"roof", false, 9, 3, "ROOF SECTIONS PLACED"},
                                           Counted{"slabs", true, 2, 30}, Counted{"cars", true, 3, 2, "CARS TOWED"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(HookSignJudge, AHookNearALoadIsBesideItAboveItOrInReach) {
    using S = HookSign::State;
    struct Case {
        float beside, above;
        S want;
    } cases[] = {{20.0f, 3.0f, S::None}, {3.0f, 3.0f, S::Beside}, {3.0f, -1.0f, S::Beside},
                 {0.0f, 2.5f, S::Above}, {0.0f, 1.5f, S::InReach}, {0.0f, 0.1f, S::InReach}, {0.0f, -0.2f, S::OnLoad}};
    for (const Case& c : cases)
        EXPECT_EQ(HookSign::Judge(c.beside, c.above, 8.0f, 1.5f), c.want) << c.beside << " beside, " << c.above << " above";
}

// A hook resting on a load or just above it takes it when its centre is over the load.
TEST(HookSignTakes, ACentredHookOnOrJustAboveALoadTakesIt) {
    struct Case {
        float offCentre, above;
        bool takes;
    } cases[] = {{0.0f, -0.5f, true}, {0.0f, 0.0f, true}, {0.0f, 0.4f, true}, {0.0f, 0.8f, false}, {0.3f, -0.2f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(HookSign::Takes(c.offCentre, c.above, 0.5f), c.takes) << c.offCentre << " off centre, " << c.above << " above";
}

// Level 9: every drop says what happened. The pilot's loads are placed, and each placement
// says so; a roof section lowered onto the site off its spot says it is not placed.
TEST_F(ToolFeedback, LevelNineEveryDropSaysPlacedOrWhyNot) {
    Play(9);
    auto pilot = MakeLevelPilot(9);
    HookSign* sign = Obj("TowerCrane")->GetComponent<HookSign>();
    ASSERT_NE(sign, nullptr);
    int placed = 0;
    HookSign::State last = HookSign::State::None;
    ASSERT_TRUE(RunUntil([&] { return Shown("CompletePanel"); }, kLongest, [&] {
        pilot->Drive();
        if (sign->state() == HookSign::State::Placed && last != HookSign::State::Placed) ++placed;
        last = sign->state();
    }));
    EXPECT_EQ(placed, 3);

    Play(9);
    StepSeconds(5.0);
    GameObject* crane = Obj("TowerCrane");
    sign = crane->GetComponent<HookSign>();
    crane->transform()->Find("Hook/HookEye")->gameObject()->GetComponent<hookAttach>()->OnTriggerEnter(nullptr);
    Step();
    ASSERT_TRUE(Shown("craneRoof"));
    CraneLevers levers(keys::name::TowerCranePanel);
    EXPECT_TRUE(RunUntil([&] { return sign->state() == HookSign::State::Missed; }, 30.0,
                         [&] { levers.Hold(CraneLevers::Lever::Swing, 0.0f); }))
        << "the low section swung into the shelves level 7 placed";
    EXPECT_TRUE(Shown("craneRoof")) << "not placed: still on the hook ";
}

// The tower crane's pilots drive nothing, so they close the objective as a player does (Enter):
// the level clock runs from GO and the time taken is the play's.
TEST_F(ToolFeedback, TheTowerCranePilotsCloseTheObjectiveAndTheClockRuns) {
    for (int level : {7, 9}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Play(level);
        auto pilot = MakeLevelPilot(level);
        Timer* clock = nullptr;
        scene().ForEachObject([&](GameObject* g) {
            if (!clock) clock = g->GetComponent<Timer>();
        });
        ASSERT_NE(clock, nullptr);
        ASSERT_TRUE(RunUntil([&] { return Shown("CompletePanel"); }, kLongest, [&] { pilot->Drive(); }));
        EXPECT_FALSE(Shown("ObjectivePanel"));
        EXPECT_GT(clock->playedSeconds(), 20.0f);
    }
}

// Level 4 by its pilot: the hint line tells the hook's way to each pillar and back.
TEST_F(ToolFeedback, LevelFourTheHookHintFollowsEachPillarOnAndOffTheHook) {
    Play(4);
    auto pilot = MakeLevelPilot(4);
    HookSign* sign = Obj("MobileCrane")->GetComponent<HookSign>();
    ASSERT_NE(sign, nullptr);
    std::set<HookSign::State> seen;
    ASSERT_TRUE(RunUntil([&] { return Shown("CompletePanel"); }, kLongest, [&] {
        pilot->Drive();
        seen.insert(sign->state());
        if (sign->state() != HookSign::State::None) {
            EXPECT_TRUE(Shown("HookHint"));
        }
    }));
    EXPECT_TRUE(seen.count(HookSign::State::Taken));
    EXPECT_TRUE(seen.count(HookSign::State::Carrying));
    EXPECT_TRUE(seen.count(HookSign::State::Beside) || seen.count(HookSign::State::Above));
}

// Task 1 by its pilot: the ring fills with the drilling's seconds, and the count reads them;
// the line under the button says when the bit is off the rock and when it is on it.
TEST_F(ToolFeedback, TaskOneTheRingFillsWithTheDrillsSecondsOnTheRock) {
    PlayTask(1);
    auto pilot = MakeTaskPilot(1);
    auto* ring = Obj("drillbtn")->transform()->Find("Ring")->gameObject()->GetComponent<Image>();
    auto* rock = Obj("drillbtn")->transform()->Find("RockLine")->gameObject()->GetComponent<Text>();
    bool part = false, offFirst = false;
    ASSERT_TRUE(RunUntil([&] { return ring->fillAmount() >= 1.0f; }, kLongest, [&] {
        pilot->Drive();
        if (Shown("drillbtn") && ring->fillAmount() == 0.0f) offFirst = offFirst || rock->text == WorkRing::RockLine("BIT", false);
        if (ring->fillAmount() <= 0.2f || ring->fillAmount() >= 0.8f) return;
        part = true;
        EXPECT_EQ(rock->text, "BIT ON THE ROCK");
    }));
    EXPECT_TRUE(part) << "the ring jumped";
    EXPECT_TRUE(offFirst) << "the button showed without saying the bit is off the rock";
    EXPECT_NE(WorkRing::RockLine("BIT", false).find("J lowers the boom"), std::string::npos);
    EXPECT_NE(WorkRing::RockLine("BIT", false, true).find("drive up to the rock"), std::string::npos) << "the boom is down";
    Step();
    EXPECT_EQ(GoalCounter::goal(), 10);
    EXPECT_EQ(GoalCounter::count(), 10);
    EXPECT_EQ(Obj("ProgressWhat")->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text, "SECONDS ON THE ROCK");
}

// A boom lowered short of the rock is told to drive up, not to lower it further.
TEST_F(ToolFeedback, TaskOneTheBoomDownShortOfTheRockSaysDriveUp) {
    PlayTask(1);
    auto* rock = Obj("drillbtn")->transform()->Find("RockLine")->gameObject()->GetComponent<Text>();
    Input::PushKey(Key::W, true);
    ASSERT_TRUE(RunUntil([&] { return Shown("drillbtn"); }, 15)) << "the driller's first park";
    Input::PushKey(Key::W, false);
    Input::PushKey(Key::Space, true);
    StepSeconds(1.0);
    Input::PushKey(Key::Space, false);
    EXPECT_EQ(rock->text, WorkRing::RockLine("BIT", false));
    Input::PushKey(Key::J, true);
    StepSeconds(5.0);
    Input::PushKey(Key::J, false);
    Step();
    EXPECT_EQ(rock->text, WorkRing::RockLine("BIT", false, true));
}

// The counts say what they count: the plow's slabs from the start, level 3's loads.
TEST_F(ToolFeedback, TheCountOfSlabsAndOfLevelThreesLoadsIsTitled) {
    PlayTask(2);
    Step();
    EXPECT_TRUE(Shown("ProgressPanel"));
    EXPECT_EQ(Obj("ProgressCount")->GetComponent<Text>()->text, "0 / 30");
    EXPECT_EQ(Obj("ProgressWhat")->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text, "SLABS CLEARED");
    Play(3);
    Step();
    EXPECT_EQ(Obj("ProgressCount")->GetComponent<Text>()->text, "0 / 2");
    EXPECT_EQ(Obj("ProgressWhat")->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text, "LOADS IN THE DUMPER");
}

// Level 3's hand-over says what happened and what to do, once per machine handed the work.
TEST_F(ToolFeedback, LevelThreeTheHandOverSaysWhatToDoNext) {
    Play(3);
    Step(2);
    EXPECT_FALSE(Shown("DriveNotice")) << "the first machine says nothing";
    auto* vehicles = Obj("Vehicles")->GetComponent<VehicleManager>();
    ActiveVehicle()->tag = "Untagged";
    vehicles->GetVehicle("Dumper");
    Step(2);
    ASSERT_TRUE(Shown("DriveNotice"));
    EXPECT_EQ(Obj("DriveNotice")->GetComponent<Text>()->text, "DUMPER FULL: DRIVE IT TO THE GREEN SPOT (ARROW)");
    StepSeconds(8.0);
    EXPECT_FALSE(Shown("DriveNotice"));
}

// Level 3: the panel's mark says what the bucket holds; a load that leaves it far from the
// dumper's bed pops the lost-load message up for a few seconds.
TEST_F(ToolFeedback, LevelThreeTheBucketMarkAndTheLostLoadPopUp) {
    Play(3);
    StepSeconds(5.0);
    auto* mark = Obj("ExcavatorPanel")->transform()->Find("Left/Name")->gameObject()->GetComponent<Text>();
    ASSERT_NE(mark, nullptr);
    ScoopWorking::icepicked = true;
    Step();
    EXPECT_EQ(mark->text, "BUCKET: SAND");
    EXPECT_FALSE(Shown("LostLoadMessage"));
    ScoopWorking::icepicked = false;
    Step();
    EXPECT_EQ(mark->text, "BUCKET: EMPTY");
    EXPECT_TRUE(Shown("LostLoadMessage")) << "the excavator starts far from the dumper";
    StepSeconds(3.5);
    EXPECT_FALSE(Shown("LostLoadMessage"));

    GameObject* top = GameObject::FindWithTag("dumperuppercollider");
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(BucketMark::OverTheDumper(top->transform()->position() + glm::vec3(0, 3, 0), 0.0f));
    EXPECT_FALSE(BucketMark::OverTheDumper(top->transform()->position() + glm::vec3(8, 0, 0), 1.5f));
}

// Task 2: the heaps are ice; the last load tipped beside the bed with none delivered ends the
// task on the fail panel, with its reason, instead of leaving the clock to run on.
TEST_F(ToolFeedback, TaskTwoSaysIceAndFailsOnceEveryHeapIsLostBesideTheDumper) {
    PlayTask(2);
    StepSeconds(2.0);
    ScoopWorking::icepicked = true;
    EXPECT_EQ(BucketMark::Held(), BucketMark::Load::Ice);
    EXPECT_STREQ(BucketMark::Line(BucketMark::Held(), false), "BUCKET: ICE");
    Step();
    EXPECT_FALSE(Shown("FailPanel"));
    ScoopWorking::icepicked = false;
    Step();
    EXPECT_TRUE(Shown("LostLoadMessage"));
    EXPECT_TRUE(Shown("FailPanel")) << "no heap stands before the plow has cleared the field";
    EXPECT_EQ(LevelEnding::Get(), LevelEnding::Result::Failed);
    EXPECT_EQ(LevelEnding::Reason(), "The ice heaps were lost beside the dumper");
}

TEST(BucketMarkRule, TheTaskIsLostOnlyWithNoHeapNoLoadAndNothingDelivered) {
    using L = BucketMark::Load;
    EXPECT_TRUE(BucketMark::AllLost(0, 2, false, L::Empty));
    EXPECT_FALSE(BucketMark::AllLost(1, 2, false, L::Empty)) << "a load reached the bed";
    EXPECT_FALSE(BucketMark::AllLost(0, 1, true, L::Empty)) << "a heap still stands";
    EXPECT_FALSE(BucketMark::AllLost(0, 1, false, L::Ice)) << "the bucket still holds the last";
    EXPECT_FALSE(BucketMark::AllLost(0, 0, false, L::Empty)) << "nothing dug yet";
}

TEST(LostLoadRule, ALoadLyingOutOfTheBedAndOffTheZoneIsLost) {
    const glm::vec3 bedLo(0, 1, 0), bedHi(2, 3, 4), zoneLo(10, 0, 0), zoneHi(14, 1, 4);
    EXPECT_FALSE(LostLoad::Lost({1, 2, 2}, bedLo, bedHi, zoneLo, zoneHi)) << "in the bed";
    EXPECT_FALSE(LostLoad::Lost({2.2f, 2, 2}, bedLo, bedHi, zoneLo, zoneHi)) << "at the bed's side";
    EXPECT_FALSE(LostLoad::Lost({12, 0.4f, 1}, bedLo, bedHi, zoneLo, zoneHi)) << "on the zone";
    EXPECT_TRUE(LostLoad::Lost({6, 0.4f, 2}, bedLo, bedHi, zoneLo, zoneHi)) << "between them";
    EXPECT_TRUE(LostLoad::Lost({12, 0.4f, 5}, bedLo, bedHi, zoneLo, zoneHi)) << "beside the zone";
}

// Level 5: a brick come to rest on the ground away from the pad says so; the others, still in
// the bed, say nothing.
TEST_F(ToolFeedback, LevelFiveABrickLyingBesideThePadPopsUpTheLostLoadMessage) {
    Play(5);
    StepSeconds(5.0);
    EXPECT_FALSE(Shown("LostLoadMessage"));
    GameObject* brick = nullptr;
    for (Transform* t : Obj("DumperLoad")->transform()->children())
        if (t->gameObject()->CompareTag("Brick")) brick = t->gameObject();
    ASSERT_NE(brick, nullptr);
    const glm::vec3 dumper = ActiveVehicle()->transform()->position();
    brick->transform()->setPosition(dumper + glm::vec3(0, 0.6f, 8.0f));
    ASSERT_TRUE(RunUntil([&] { return Shown("LostLoadMessage"); }, 5.0));
    EXPECT_EQ(Obj("LostLoadMessage")->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text,
              "A LOAD FELL BESIDE THE PAD: IT IS LOST");
    StepSeconds(3.5);
    EXPECT_FALSE(Shown("LostLoadMessage"));
}

// A crane's C cycle takes in a sixth view, from above its hook looking down the cable; a
// vehicle without a hook keeps five.
TEST_F(ToolFeedback, TheCranesCameraCycleHasAHookViewAndOtherVehiclesKeepFive) {
    auto cycle = [&] {
        CameraController* cams = nullptr;
        scene().ForEachObject([&](GameObject* g) {
            if (!cams) cams = g->GetComponent<CameraController>();
        });
        return cams;
    };
    Play(4);
    StepSeconds(5.0);
    CameraController* cams = cycle();
    ASSERT_NE(cams, nullptr);
    while (cams->currentView() != 5) cams->ChangeCam();
    cams->ChangeCam();
    EXPECT_EQ(cams->currentView(), 6);
    StepSeconds(2.0);
    const glm::vec3 hook = Obj("Hook")->transform()->position();
    const glm::vec3 eye = Camera::main()->transform()->position();
    EXPECT_GT(eye.y, hook.y + 5.0f);
    EXPECT_LT(glm::length(glm::vec2(eye.x - hook.x, eye.z - hook.z)), 5.0f);
    const glm::vec3 seen = Camera::main()->WorldToViewportPoint(hook);
    EXPECT_NEAR(seen.x, 0.5f, 0.2f);
    EXPECT_NEAR(seen.y, 0.5f, 0.25f);
    cams->ChangeCam();
    EXPECT_EQ(cams->currentView(), 1);

    Play(2);
    StepSeconds(5.0);
    cams = cycle();
    while (cams->currentView() != 5) cams->ChangeCam();
    cams->ChangeCam();
    EXPECT_EQ(cams->currentView(), 1);
}

} // namespace
} // namespace gb::test
