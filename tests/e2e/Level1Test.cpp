// Level 1 on the real gameplay scene: the prologue of a fresh install, the loader's arm,
// the tutorial hints.
#include "e2e/GameplayWorld.h"

#include <algorithm>
#include <iostream>

#include "platform/cameras/FollowCamera.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "scripts/GameKeys.h"
#include "scripts/autopilot/Pilot.h"
#include "scripts/driving/LookAt.h"
#include "scripts/driving/CarController.h"
#include "scripts/machines/LoadMark.h"
#include "scripts/machines/MachineTools.h"
#include "scripts/machines/earth/LoaderTruckToolInput.h"
#include "scripts/machines/earth/LoaderTruckToolWorking.h"
#include "scripts/state/GameManager.h"
#include "scripts/state/LevelComplete.h"
#include "scripts/state/StopNotice.h"
#include "scripts/state/Submitted.h"
#include "scripts/state/levelSteps.h"
#include "scripts/story/Prologue.h"
#include "scripts/story/TutorialScript.h"

namespace gb::test {
namespace {

// Plays level 1 from the prologue to the win and checks what the player is shown and what the
// machines do. Preferences written before Play choose the route: without the cutscene key the
// captions run, with it the level starts at once, and StoryLevels at 2 also keeps the hints away.
// The small helpers read the caption, objective and notice from the scene, and
// ExpectLevelOneDriving is the shared check of a level ready to drive. The last two tests hand the
// controls to the level's pilot, called on every frame until the stage or the level is done.
class Level1 : public GameplayWorld {
protected:
    // A missing or hidden box counts as no caption, so text left over in the label is not mistaken
    // for a line on screen.
    std::string Caption() {
        GameObject* box = Obj("CaptionBox");
        if (!box || !box->activeInHierarchy()) return {};
        return Obj("Caption")->GetComponent<Text>()->text;
    }
    std::string Objective() { return Obj("ObjectiveText")->GetComponent<Text>()->text; }
    std::string Notice() { return Shown("DriveNotice") ? Obj("DriveNotice")->GetComponent<Text>()->text : ""; }
    // The ASSERT in here ends this helper alone; the calling test carries on after it.
    void ExpectLevelOneDriving() {
        EXPECT_TRUE(Shown("DrivingControls"));
        EXPECT_TRUE(Shown("ObjectivePanel"));
        EXPECT_EQ(Objective(), GameManager::kLevelOneObjective);
        ASSERT_NE(ActiveVehicle(), nullptr);
        EXPECT_EQ(ActiveVehicle()->name, keys::name::Loader);
        EXPECT_TRUE(Shown("LoaderPanel"));
        EXPECT_FALSE(Shown("CaptionBox"));
        EXPECT_FALSE(Shown("PrologueCamera"));
    }
};

TEST_F(Level1, AFreshInstallPlaysTheFiveCaptionsThenTheLoaderAndTheSecondStartSkipsThem) {
    // The captions depend on this key being absent, so a data folder that already holds it would
    // make the rest of the test meaningless.
    ASSERT_FALSE(Prefs::HasKey(keys::pref::Cutscene));
    Play(1);
    EXPECT_EQ(Prefs::GetString(keys::pref::Cutscene), keys::pref::CutsceneDone);
    EXPECT_FALSE(Shown("DrivingControls"));
    EXPECT_TRUE(Shown("PrologueCamera"));
    for (const char* line : Prologue::kCaptions) {
        ASSERT_TRUE(RunUntil([&] { return Caption() == line; }, 7)) << line;
        EXPECT_FALSE(Shown("loader")) << line;
        const double shownAt = Time::time;
        // Caption() turns empty once the box hides, so the same wait also ends for the last line,
        // which has no successor.
        ASSERT_TRUE(RunUntil([&] { return Caption() != line; }, 7)) << line;
        EXPECT_NEAR(Time::time - shownAt, Prologue::kCaptionSeconds, 0.05) << line;
    }
    Step();
    ExpectLevelOneDriving();

    // Reloading the preferences before the second Play stands for a new start of the program,
    // which knows just what was stored.
    Prefs::Reload();
    Play(1);
    EXPECT_EQ(Caption(), "");
    ExpectLevelOneDriving();
}

// Leaving during the prologue: the key was stored when it began, so the next start goes
// straight to the level, fully set up.
TEST_F(Level1, ALevelLeftDuringThePrologueStartsProperlyNextTime) {
    Play(1);
    // Eight seconds in, the second caption (index 1) is showing, so the level is left well inside
    // the prologue.
    StepSeconds(8);
    ASSERT_EQ(Caption(), Prologue::kCaptions[1]);
    Hud()->MainMenubtnClicked();
    Step(3);
    Prefs::Reload();
    Play(1);
    StepSeconds(1);
    ExpectLevelOneDriving();
}

TEST_F(Level1, TheArmLeverRaisesAndLowersTheBucketWithinItsLimitsOnlyWhileTheLoaderIsActive) {
    Prefs::SetString(keys::pref::Cutscene, keys::pref::CutsceneDone);
    Prefs::SetInt(keys::pref::StoryLevels, 2);   // no hints
    Play(1);
    GameObject* arm = Obj("ArmJoint");
    auto* input = Obj("LoaderToolInput")->GetComponent<LoaderTruckToolInput>();
    ASSERT_NE(input, nullptr);
    // The angle at rest is the reference: holding the button with an untouched lever must leave it
    // exactly equal, with no drift.
    const double rest = tools::RotationPart(arm, tools::Part::X);
    input->RotateArm();   // held at rest: nothing moves
    StepSeconds(1);
    EXPECT_EQ(tools::RotationPart(arm, tools::Part::X), rest);
    input->ReleaseButton();

    // Lever 1 turns X down towards kArm.lower and lever 0 turns it up towards kArm.upper. The
    // stone test below shows that lever 1 is the direction that lifts the bucket.
    tools::SetLever(LoaderTruckToolWorking::kArm.lever, 1.0f);
    input->RotateArm();
    StepSeconds(8);
    EXPECT_LT(tools::RotationPart(arm, tools::Part::X), rest - 0.2);
    StepSeconds(2);
    // After ten seconds of holding, the joint has to rest at its limit and not beyond it.
    EXPECT_NEAR(tools::RotationPart(arm, tools::Part::X), LoaderTruckToolWorking::kArm.lower, 0.01);
    input->ReleaseButton();
    // Letting go returns the lever to the middle, 0.5, so it has to be set again before the next
    // movement.
    EXPECT_FLOAT_EQ(tools::LeverValue(LoaderTruckToolWorking::kArm.lever), 0.5f);
    EXPECT_FALSE(LoaderTruckToolInput::loaderBar);

    tools::SetLever(LoaderTruckToolWorking::kArm.lever, 0.0f);
    input->RotateArm();
    StepSeconds(8);
    EXPECT_NEAR(tools::RotationPart(arm, tools::Part::X), LoaderTruckToolWorking::kArm.upper, 0.01);
    input->ReleaseButton();

    // Taking the tag away means the loader is no longer the active machine; its panel has to go by
    // the next frame.
    ActiveVehicle()->tag = keys::tag::Untagged;
    Step();
    EXPECT_FALSE(Shown("LoaderPanel"));
}

// The bucket is moved by physics: a stone lying in it rides up with the arm.
// The camera button answers from the level's start, before any hand-over gives the cameras
// a vehicle: it steps through the loader's own views.
TEST_F(Level1, TheCameraButtonStepsThroughTheLoadersViewsFromTheStart) {
    Prefs::SetString(keys::pref::Cutscene, keys::pref::CutsceneDone);
    Prefs::SetInt(keys::pref::StoryLevels, 2);   // no hints
    Play(1);
    auto* follow = Obj("Main Camera")->GetComponent<FollowCamera>();
    Transform* views = ActiveVehicle()->transform()->Find(keys::name::CameraPositions);
    ASSERT_NE(views, nullptr);
    Tap(Obj("CameraButton"));
    ASSERT_NE(follow->target.get(), nullptr);
    // The target is one of the children of the view holder, so its parent is compared and not the
    // view itself; which view comes first is left open.
    EXPECT_EQ(follow->target->parent(), views);
    const Transform* first = follow->target.get();
    // The second tap has to reach a different child, so the loader needs at least two views for
    // this to pass.
    Tap(Obj("CameraButton"));
    EXPECT_NE(follow->target.get(), first);
}

TEST_F(Level1, RaisingTheArmCarriesAStoneInTheBucket) {
    Prefs::SetString(keys::pref::Cutscene, keys::pref::CutsceneDone);
    Prefs::SetInt(keys::pref::StoryLevels, 2);
    Play(1);
    GameObject* floor = Obj("Bucket")->transform()->Find("Floor")->gameObject();
    GameObject* stone = Obj("Stone1");
    const auto* mark = ActiveVehicle()->GetComponent<LoadMark>();
    ASSERT_NE(mark, nullptr);
    // The count is compared with its value before the stone is moved, so the test does not depend
    // on what the bucket holds at the start.
    const int before = mark->InBox();
    stone->transform()->setPosition(floor->transform()->position() + glm::vec3(0, 0.35f, 0));
    // One second for the stone to settle on the floor, so that `lying` is its resting height and
    // not a point in its fall.
    StepSeconds(1);
    EXPECT_EQ(mark->InBox(), before + 1);
    EXPECT_EQ(Obj("BucketMark")->GetComponent<Text>()->text, mark->Line(before + 1, false));
    const float lying = stone->transform()->position().y;
    tools::SetLever(LoaderTruckToolWorking::kArm.lever, 1.0f);
    Obj("LoaderToolInput")->GetComponent<LoaderTruckToolInput>()->RotateArm();
    StepSeconds(4);
    EXPECT_GT(stone->transform()->position().y, lying + 1.0f);
    // A tolerance of 0.5 around 0.35 accepts distances up to 0.85 m. Together with the height
    // check, this shows the stone rose inside the bucket and was not thrown out of it.
    EXPECT_NEAR(glm::distance(stone->transform()->position(), floor->transform()->position()), 0.35f, 0.5f);
}

TEST_F(Level1, AHintSlowsTimeHidesTheControlsZoomsHoldsItsShotShowsItsPanelThenRestoresEverything) {
    // StoryLevels is left unset here, unlike in the arm tests, because the hint has to run.
    Prefs::SetString(keys::pref::Cutscene, keys::pref::CutsceneDone);
    Play(1);
    auto* follow = Obj("Main Camera")->GetComponent<FollowCamera>();
    GameObject* trigger = Obj("StonesHintTrigger");
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(Shown("DrivingControls"));
    Hud()->AccelerationStart();
    // Half speed is the first outward sign that the loader has reached the trigger, so it serves
    // as the start of the hint.
    ASSERT_TRUE(RunUntil([&] { return Time::timeScale == 0.5f; }, 10));
    // The loader is braked at once so that it does not roll on while the hint is playing.
    Hud()->AccelerationStop();
    Hud()->ApplyBreak();
    EXPECT_FALSE(Shown("DrivingControls"));
    // A hint uses up its trigger: the object is gone as soon as the hint runs, so driving over the
    // same place does not start it again.
    EXPECT_EQ(Obj("StonesHintTrigger"), nullptr);
    const float before = follow->distance;
    Step(10);
    EXPECT_LT(follow->distance, before);
    // The waits follow the order of the hint: zoom in, hold the shot on the view, show the panel,
    // then give everything back.
    ASSERT_TRUE(RunUntil([&] { return follow->target.get() == Obj("StonesHintView")->transform(); }, 3));
    ASSERT_TRUE(RunUntil([&] { return Shown("StonesHintPanel"); }, 16));
    const auto* tutorial = ActiveVehicle()->GetComponentInParent<TutorialScript>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(follow->distance, tutorial->shotDistance) << "the held shot keeps its place, zoomed or not";
    EXPECT_EQ(follow->height, tutorial->shotHeight);
    ASSERT_TRUE(RunUntil([&] { return !Shown("StonesHintPanel"); }, 5));
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(Shown("DrivingControls"));
    EXPECT_TRUE(Shown("CameraRig"));
    EXPECT_EQ(follow->target.get(), ActiveVehicle()->transform()) << "the view comes back to the loader";
    EXPECT_NEAR(follow->distance, before, 0.11f) << "at the distance it had";
}

// The runaway a new player met: W held from the start through the first hint and the
// hand-over to the dumper. The hidden pedal lets go, the dumper takes no pedal that no key
// holds, the hint ends with the hand-over, and once the controls are back the key still held
// drives the dumper and Space stops it.
TEST_F(Level1, WHeldThroughAHintAndTheHandOverNeverRunsAwayAndSpaceStopsTheDumper) {
    Prefs::SetString(keys::pref::Cutscene, keys::pref::CutsceneDone);
    Play(1);
    auto* follow = Obj("Main Camera")->GetComponent<FollowCamera>();
    auto* loader = ActiveVehicle()->GetComponent<CarController>();
    // W stays down from here until the dumper has been driving for a while, so the hint and the
    // hand-over both meet a key that is already held.
    Input::PushKey(Key::W, true);
    StepSeconds(0.5);
    EXPECT_TRUE(loader->apply_gas);
    ASSERT_TRUE(RunUntil([&] { return Time::timeScale == 0.5f; }, 10)) << "the stones hint";
    Step(2);
    EXPECT_FALSE(Shown("DrivingControls"));
    EXPECT_FALSE(loader->apply_gas) << "a hidden pedal lets go";

    // Places the stones in the loading trigger one by one, with their speed cleared and two frames
    // each, which completes the loader's stage without having to push them there.
    const glm::vec3 chute = Obj("LoadingTrigger")->transform()->position();
    for (GameObject* stone : GameObject::FindGameObjectsWithTag(keys::tag::Stone)) {
        stone->transform()->setPosition(chute);
        stone->GetComponent<Rigidbody>()->setVelocity(glm::vec3(0.0f));
        Step(2);
    }
    ASSERT_TRUE(RunUntil([&] { return ActiveVehicle() && ActiveVehicle()->name == keys::name::Dumper; }, 10));
    auto* dumper = ActiveVehicle()->GetComponent<CarController>();
    // The loader's controller is still checked after the hand-over: the machine left behind must
    // not keep its pedal pressed.
    EXPECT_FALSE(loader->apply_gas);
    ASSERT_TRUE(RunUntil([&] { return Shown("DrivingControls"); }, 3)) << "the hint ends with the hand-over";
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(Shown("StonesHintPanel"));
    EXPECT_EQ(follow->target->parent(), ActiveVehicle()->transform()->Find(keys::name::CameraPositions))
        << "the camera follows the dumper";

    StepSeconds(1.5);
    EXPECT_TRUE(dumper->apply_gas) << "the key still held drives the dumper";
    // W is let go before Space goes down, so the stop is tested with the brake alone and not
    // against a held gas key.
    Input::PushKey(Key::W, false);
    Input::PushKey(Key::Space, true);
    StepSeconds(4);
    EXPECT_LT(glm::length(ActiveVehicle()->GetComponent<Rigidbody>()->velocity()), 0.3f);
    Input::PushKey(Key::Space, false);
    Step();
    // Releasing the brake must not bring the earlier gas back.
    EXPECT_FALSE(dumper->apply_gas);
}

TEST_F(Level1, HintsActUntilStoryLevelOneIsWon) {
    Prefs::SetString(keys::pref::Cutscene, keys::pref::CutsceneDone);
    Prefs::SetInt(keys::pref::StoryLevels, 2);
    Play(1);
    Hud()->AccelerationStart();
    StepSeconds(4);
    EXPECT_EQ(Time::timeScale, 1.0f);
    // A hint that runs removes its trigger, so finding it still in place shows that none was
    // started.
    EXPECT_NE(Obj("StonesHintTrigger"), nullptr);
    EXPECT_TRUE(Shown("DrivingControls"));
}

// The loader's stage through the level's pilot: every stone goes through the gap in the
// terrace wall, past the loading trigger.
TEST_F(Level1, ThePilotPushesTheStonesThroughTheGapIntoTheLoadingTrigger) {
    Prefs::SetString(keys::pref::Cutscene, keys::pref::CutsceneDone);
    Play(1);
    auto pilot = MakeLevelPilot(1);
    ASSERT_NE(pilot, nullptr);
    // Counts stones by height, not by the trigger: one lying below y = 3 has left the terrace,
    // while one still on top is not counted.
    auto loaded = [&] {
        int n = 0;
        for (GameObject* s : GameObject::FindGameObjectsWithTag(keys::tag::Stone))
            if (s->transform()->position().y < 3.0f) ++n;   // off the terrace
        return n;
    };
    const double start = Time::time;
    // Lists where the stones are for the failure message, so that a stuck stone can be found from
    // the test output.
    auto where = [] {
        std::string out;
        for (GameObject* s : GameObject::FindGameObjectsWithTag(keys::tag::Stone)) {
            const glm::vec3 p = s->transform()->position();
            out += " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
        }
        return out;
    };
    GameObject* loader = Obj("Vehicles")->transform()->Find("loader")->gameObject();
    // The arrow is taken from the loader itself before the run, because the active vehicle may be
    // another one by the time it is checked.
    const LookAt* arrow = loader->GetComponentInChildren<LookAt>(true);
    ASSERT_NE(arrow, nullptr);
    // The pilot is called once a frame, and the wait ends as soon as the twentieth stone is down.
    ASSERT_TRUE(RunUntil([&] { return loaded() == 20; }, 240, [&] { pilot->Drive(); })) << loaded() << " of 20:" << where();
    ASSERT_TRUE(arrow->target);
    EXPECT_EQ(arrow->target->name, "Dumper") << "past the 7th stone the loader's arrow points at the dumper";
    std::cout << "[ level 1 ] the loader's stage after " << Time::time - start << " s of simulated time\n";
}

// The pilot --autopilot uses, from the loader's start with the hints of a new player: the
// stones fill the stage, the level hands over to the dumper, the dumper tips its load on the
// delivery pad (told there which levers empty it) and the submit wins on the wood through the
// success sequence, which unlocks level 2.
TEST_F(Level1, TheAutopilotWinsThroughTheSubmit) {
    Prefs::SetString(keys::pref::Cutscene, keys::pref::CutsceneDone);
    Play(1);
    auto pilot = MakeLevelPilot(1);
    ASSERT_NE(pilot, nullptr);
    const double start = Time::time;
    bool handedOver = false;
    // Notices come and go while the pilot drives, so their history is kept and searched after the
    // win.
    std::vector<std::string> padNotices;
    const bool won = RunUntil([&] { return Shown("CompletePanel"); }, 400, [&] {
        pilot->Drive();
        // Adds a notice when it differs from the last one kept: a line shown for 100 frames is
        // stored once, and again if it returns after another. This stands before the hand-over
        // check, so recording begins on the frame after the hand-over.
        if (handedOver && (padNotices.empty() || padNotices.back() != Notice())) padNotices.push_back(Notice());
        // Runs on the first frame the dumper is active; the objective and notice must have changed
        // by then, not some frames later.
        if (!handedOver && ActiveVehicle() && ActiveVehicle()->name == keys::name::Dumper) {
            handedOver = true;
            std::cout << "[ level 1 ] handed over to the dumper after " << Time::time - start << " s\n";
            EXPECT_EQ(Objective(), levelSteps::kStoneObjective);
            EXPECT_EQ(Notice(), levelSteps::kDumperNotice);
            EXPECT_FALSE(Shown("LoaderPanel"));
        }
    });
    ASSERT_TRUE(won) << "woods " << LevelComplete::wood << ", stones " << LevelComplete::stone;
    const double took = Time::time - start;
    std::cout << "[ level 1 ] won after " << took << " s of simulated time\n";
    RecordProperty("simulated_seconds", std::to_string(took));
    EXPECT_TRUE(handedOver);
    const auto* pad = Obj("DeliveryZone")->GetComponent<StopNotice>();
    ASSERT_NE(pad, nullptr);
    const auto said = [&](const std::string& line) {
        return std::find(padNotices.begin(), padNotices.end(), line) != padNotices.end();
    };
    // The pad has two lines to say, and both must have appeared; their order is not checked.
    EXPECT_TRUE(said(pad->line));
    EXPECT_TRUE(said(pad->then));
    // At least the required wood has to be delivered; a surplus still counts as a win.
    EXPECT_GE(LevelComplete::wood, Submitted::kWood);
    // The preference was unset at the start, so this 2 was written by the win. It is the same
    // value the other tests store to switch the hints off.
    EXPECT_EQ(Prefs::GetInt(keys::pref::StoryLevels), 2);
    EXPECT_TRUE(Reported("Level Progression:Level 1 Successful:0"));
    EXPECT_FALSE(Shown("FailPanel"));
}

} // namespace
} // namespace gb::test
