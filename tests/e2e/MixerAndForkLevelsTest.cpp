// Levels 6 (mixer truck) and 10 (fork lifter) played on the real gameplay scene through the
// HUD's handlers and the steering axis, with the levels' own pilots where they win.
#include "e2e/GameplayWorld.h"
#include "e2e/KeyPresses.h"

#include "scripts/state/GoalCounter.h"
#include "scripts/autopilot/LiftingPilots.h"

#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "scripts/machines/lifting/MixerTruckParking.h"
#include "scripts/menus/AdsManager.h"

#include <algorithm>
#include <iostream>

namespace gb::test {
namespace {

// Plays levels 6 and 10 from start to win, and checks the scene, the progress line, the saved
// level number and the reported events against what a win should leave. The fixture drives with a
// level pilot through PilotUntil, while two tests steer a hand-built route with a RouteDriver.
// FillTheTruck brings level 6 to its halfway point, from which the refill and restart tests go on.
// Level 6 is followed through the static fields of MixerTruckParking, so those tests depend on a
// new start resetting them. The keyboard proofs use no pilot: they replay a script of key presses
// through the world's input hook.
class LiftingLevelsTest : public GameplayWorld {
protected:
    // Plays the level's pilot until `done`; the simulated seconds it took.
    double PilotUntil(int level, const std::function<bool()>& done, double seconds) {
        auto pilot = MakeLevelPilot(level);
        // An EXPECT with a plain return, because GoogleTest's ASSERT macros need a function
        // returning void. A missing pilot and a timeout both give -1, which is why callers test
        // for a result above 0.
        EXPECT_NE(pilot, nullptr);
        if (!pilot) return -1;
        const double start = Time::time;
        if (!RunUntil(done, seconds, [&] { pilot->Drive(); })) return -1;
        return Time::time - start;
    }
    std::string Progress() { return GoalCounter::Shown(); }
    // A hidden notice reads as an empty string, so text left over in a hidden label is not
    // mistaken for a current message.
    std::string Notice() { return Shown("DriveNotice") ? Obj("DriveNotice")->GetComponent<Text>()->text : ""; }
    // Counts exact matches, so a caller can tell an advert requested once from one requested
    // twice.
    int Interstitials(const std::string& call) const {
        return static_cast<int>(std::count(ads->calls.begin(), ads->calls.end(), call));
    }
    void ReportTime(int level, double took) {
        std::cout << "[ level " << level << " ] won after " << took << " s of simulated time\n";
        RecordProperty("simulated_seconds", std::to_string(took));
    }
    void ExpectWinReported(int level) {
        const std::string n = std::to_string(level);
        EXPECT_TRUE(Reported("LogScreen:Gameplay Level " + n + " Complete Screen"));
        EXPECT_TRUE(Reported("Level Progression:Level " + n + " Successful:0"));
        EXPECT_EQ(Interstitials("interstitial 3"), 1);
        EXPECT_FALSE(Shown("Game play Sound"));
    }

    // Level 6 until the truck, filled, has its controls back.
    void FillTheTruck() {
        Play(6);
        ASSERT_TRUE(Shown("FillingParking"));
        ASSERT_FALSE(Shown("FinalParking"));
        EXPECT_EQ(Progress(), "STOPS MADE 0 / 2");
        // The flag `once` turning true marks the moment the filling zone takes the truck over. The
        // checks that follow must come straight after it, while the controls are still hidden and
        // the mixture is pouring.
        ASSERT_GT(PilotUntil(6, [] { return MixerTruckParking::once; }, 90), 0);
        EXPECT_FALSE(Shown("DrivingControls"));
        EXPECT_TRUE(Shown("MixtureParticles"));
        EXPECT_EQ(Notice(), MixerTruckParking::kFillingNotice);
        EXPECT_TRUE(ActiveVehicle()->GetComponent<Rigidbody>()->isKinematic);
        // No pilot is passed here: the filling has to end and give the controls back by itself
        // within 9 simulated seconds.
        ASSERT_TRUE(RunUntil([&] { return Shown("DrivingControls"); }, 9));
        EXPECT_TRUE(Shown("FinalParking"));
        EXPECT_FALSE(Shown("MixtureParticles"));
        EXPECT_EQ(Notice(), MixerTruckParking::kFilledNotice);
        EXPECT_EQ(Progress(), "STOPS MADE 1 / 2");
    }
};

TEST_F(LiftingLevelsTest, TheAutopilotFillsTheMixerTruckAndPoursAtTheConstructionArea) {
    // Saved progress is put at the level being played, so that the win can be seen moving it from
    // 6 to 7.
    Prefs::SetInt("levelno", 6);
    Play(6);
    // Fetched before the win, because the same object is later expected to be inactive.
    GameObject* truck = ActiveVehicle();
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->name, "MixerTruck");
    const double took = PilotUntil(6, [&] { return Shown("CompletePanel"); }, 200);
    ASSERT_GT(took, 0) << "count " << MixerTruckParking::count << ", final " << MixerTruckParking::final;
    ReportTime(6, took);
    EXPECT_FALSE(truck->activeSelf());
    EXPECT_FALSE(Shown("PillarFormwork"));
    EXPECT_TRUE(Shown("LevelSixEnding"));
    EXPECT_EQ(Progress(), "STOPS MADE 2 / 2");
    EXPECT_EQ(Prefs::GetInt("levelno"), 7);
    ExpectWinReported(6);
}

// The progress is shared by both zones: back in the filling zone, the truck unloads there.
TEST_F(LiftingLevelsTest, DrivingBackIntoTheFillingZoneIsTheUnloadingStop) {
    FillTheTruck();
    GameObject* truck = ActiveVehicle();
    const glm::vec3 zone = Obj("FillingParking")->transform()->position();
    // The route is laid for the rear axle, 1.6 behind the truck's origin in its own space, and not
    // for the origin itself. This offset has to agree with driver.rearAxle below.
    const glm::vec3 rear = truck->transform()->TransformPoint({0, 0, -1.6f});
    // Route points are (x, z) pairs on the ground. With the rear axle at (0, 0) and the zone at
    // (2, 0), the corners are (16, 0), (16, 14), (-12, 14), (-12, 0) and (6, 0): a loop that
    // leaves the zone and enters it again in the first direction of travel.
    Route route{{rear.x, rear.z}};
    AppendLine(route, route.back(), {rear.x + 16, rear.z});       // out of the zone ahead
    AppendHalfTurn(route, route.back(), {rear.x + 16, rear.z + 14}, {1, 0});
    AppendLine(route, route.back(), {zone.x - 14, rear.z + 14});
    AppendHalfTurn(route, route.back(), {zone.x - 14, zone.z}, {-1, 0});
    AppendLine(route, route.back(), {zone.x + 4, zone.z});
    RouteDriver driver(Hud(), truck, route);
    driver.rearAxle = -1.6f;
    driver.wheelbase = 3.2f;
    // `final` is true after a fresh start and turns false once the unloading stop begins, so its
    // fall is the signal to wait for.
    ASSERT_TRUE(RunUntil([] { return !MixerTruckParking::final; }, 90, [&] { driver.Drive(); }));
    EXPECT_FALSE(Shown("DrivingControls"));
    EXPECT_TRUE(Shown("FinalMixtureParticles"));
    // The truck was driven into the filling zone, yet it must now stand on UnloadingSpot, to
    // within 0.05.
    EXPECT_LT(glm::distance(truck->transform()->position(), Obj("UnloadingSpot")->transform()->position()), 0.05f);
    ASSERT_TRUE(RunUntil([&] { return Shown("CompletePanel"); }, 15));
    EXPECT_EQ(MixerTruckParking::count, 1);
    ExpectWinReported(6);
}

TEST_F(LiftingLevelsTest, ARestartInTheMiddleOfLevelSixStartsItAfresh) {
    FillTheTruck();
    Tap(Obj("PauseButton"));
    Tap(Obj("PausePanel")->transform()->Find("Box/RestartButton")->gameObject());
    Step(2);
    // These are static fields, which outlive the scene's objects; a restart that left them alone
    // would begin with the filling already done.
    EXPECT_FALSE(MixerTruckParking::once);
    EXPECT_TRUE(MixerTruckParking::final);
    EXPECT_EQ(MixerTruckParking::count, 0);
    EXPECT_TRUE(Shown("FillingParking"));
    EXPECT_FALSE(Shown("FinalParking"));
    EXPECT_TRUE(Shown("DrivingControls"));
    EXPECT_EQ(Progress(), "STOPS MADE 0 / 2");
    GameObject* truck = ActiveVehicle();
    ASSERT_NE(truck, nullptr);
    // The spawn point is the first child of Level6. The tolerance of 0.2 leaves room for slight
    // movement during the two frames stepped since the restart.
    const glm::vec3 spawn = Obj("Level6")->transform()->GetChild(0)->position();
    EXPECT_LT(glm::distance(truck->transform()->position(), spawn), 0.2f);
    // And the level plays through again from its start.
    ASSERT_GT(PilotUntil(6, [] { return MixerTruckParking::once; }, 90), 0);
}

// The forks work by themselves, so the panel says so and marks the stack riding on them.
TEST_F(LiftingLevelsTest, TheForkPanelMarksTheStackOnTheForks) {
    Play(10);
    ASSERT_TRUE(Shown("ForkPanel"));
    Text* mark = Obj("ForksMark")->GetComponent<Text>();
    StepSeconds(0.1);
    EXPECT_EQ(mark->text, "FORKS EMPTY");
    // The stack is switched on directly, without driving, which ties the mark to that object's
    // active state alone.
    Obj("ForkLifterBoxes")->SetActive(true);
    StepSeconds(0.1);
    EXPECT_EQ(mark->text, "STACK ON THE FORKS");
    Play(6);
    EXPECT_FALSE(Shown("ForkPanel"));
}

TEST_F(LiftingLevelsTest, TheAutopilotStocksTheThreeShelvesWithTheForkLifter) {
    Prefs::SetInt("levelno", 10);
    Play(10);
    GameObject* lifter = ActiveVehicle();
    ASSERT_NE(lifter, nullptr);
    EXPECT_EQ(lifter->name, "ForkLifter");
    EXPECT_TRUE(Shown("0"));
    // Of the six zones only "0" is open at the start; after the win all six must be hidden.
    for (const char* hidden : {"1", "2", "3", "4", "5"}) EXPECT_FALSE(Shown(hidden)) << hidden;
    EXPECT_EQ(Progress(), "SHELVES STOCKED 0 / 3");
    const double took = PilotUntil(10, [&] { return Shown("CompletePanel"); }, 300);
    ASSERT_GT(took, 0) << "progress " << Progress();
    ReportTime(10, took);
    for (const char* zone : {"0", "1", "2", "3", "4", "5"}) EXPECT_FALSE(Shown(zone)) << zone;
    for (const char* n : {"One", "Two", "Three"}) {
        EXPECT_FALSE(Shown(std::string("PickBoxes") + n));
        EXPECT_TRUE(Shown(std::string("PlacedBoxes") + n));
    }
    EXPECT_FALSE(Shown("ForkLifterBoxes"));
    EXPECT_EQ(Progress(), "SHELVES STOCKED 3 / 3");
    EXPECT_FALSE(lifter->activeSelf());
    // Unlike level 6, a win here leaves the saved number where it was, at 10.
    EXPECT_EQ(Prefs::GetInt("levelno"), 10);
    ExpectWinReported(10);
}

// Driving the forks into the second stack, whose zone is not shown yet, changes nothing.
TEST_F(LiftingLevelsTest, TouchingAnythingButTheShownZoneChangesNothing) {
    Play(10);
    GameObject* lifter = ActiveVehicle();
    const glm::vec3 stack = Obj("PickBoxesTwo")->transform()->position();
    const glm::vec3 rear = lifter->transform()->TransformPoint({0, 0, -0.8f});
    Route route{{rear.x, rear.z}};
    // The first leg lines the lifter up with the stack's z, and the second runs along x straight
    // at it.
    AppendLine(route, route.back(), {rear.x - 2, stack.z});
    AppendLine(route, route.back(), {stack.x, stack.z});
    RouteDriver driver(Hud(), lifter, route);
    driver.rearAxle = -0.8f;
    driver.wheelbase = 1.5f;
    driver.cruise = 3.0f;
    // The condition is never true, so the drive lasts the full 12 seconds and the result of
    // RunUntil says nothing.
    RunUntil([] { return false; }, 12, [&] { driver.Drive(); });
    // Shows that the lifter really got to the stack; without this, the unchanged state below would
    // also pass for one that never moved.
    EXPECT_LT(glm::distance(lifter->transform()->position(), stack), 3.5f);
    EXPECT_TRUE(Shown("0"));
    EXPECT_TRUE(Shown("PickBoxesOne"));
    EXPECT_TRUE(Shown("PickBoxesTwo"));
    EXPECT_FALSE(Shown("ForkLifterBoxes"));
    EXPECT_EQ(Progress(), "SHELVES STOCKED 0 / 3");
    EXPECT_FALSE(Shown("CompletePanel"));
}

// Levels 6 and 10 won from the keyboard alone: scripts of key presses replayed through the
// real input path, as `groundbreak --level N --headless --input-script FILE` plays them.
struct Proof {
    int level;
    const char* script;
    std::unique_ptr<Pilot> (*pilot)(RouteDriver::Hands);
};
// GoogleTest finds this by its name and prints the level in messages instead of the struct's raw
// bytes.
void PrintTo(const Proof& p, std::ostream* os) { *os << "level " << p.level; }

std::filesystem::path ProofPath(const Proof& p) { return std::filesystem::path(GB_SOURCE_DIR) / "tests/input" / p.script; }

class LiftingKeyboardProof : public LiftingLevelsTest, public ::testing::WithParamInterface<Proof> {};

TEST_P(LiftingKeyboardProof, TheScriptOfKeyPressesWinsTheLevel) {
    const Proof p = GetParam();
    auto script = LoadKeyPresses(ProofPath(p));
    ASSERT_TRUE(script);
    // Hooked in before Play, so that the replay is in place when the level starts.
    world->onInput = Replaying(*script);
    Play(p.level);
    ASSERT_TRUE(RunUntil([&] { return Shown("CompletePanel"); }, 300)) << "progress " << Progress();
    std::cout << "[ level " << p.level << " ] won from the keyboard after " << Time::time << " s\n";
}

INSTANTIATE_TEST_SUITE_P(Lifting, LiftingKeyboardProof,
                         ::testing::Values(Proof{6, "level6-keyboard.txt", MakeMixerTruckPilot},
                                           Proof{10, "level10-keyboard.txt", MakeForkLifterPilot}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

} // namespace
} // namespace gb::test
