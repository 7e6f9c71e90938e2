// Level 3 on the real gameplay scene, played through the HUD's pedals, the steering axis and
// the excavator's levers only.
#include "e2e/GameplayWorld.h"

#include "platform/ui/Text.h"
#include "scripts/autopilot/ArrowGoal.h"
#include "scripts/autopilot/Pilot.h"
#include "scripts/autopilot/RouteDriver.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "scripts/machines/earth/CheckDropedIce.h"
#include "scripts/machines/earth/ScoopWorking.h"

#include <iostream>

namespace gb::test {
namespace {

class Level3 : public GameplayWorld {
protected:
    void SetUp() override {
        GameplayWorld::SetUp();
        Prefs::SetInt("levelno", 3);
        Play(3);
        excavator = ActiveVehicle();
        ASSERT_NE(excavator, nullptr);
        ASSERT_EQ(excavator->name, "Scoopexcavator");
    }
    // The vehicles' dumper (other objects share its name).
    GameObject* Dumper() { return Obj("Vehicles")->transform()->Find("Dumper")->gameObject(); }
    GameObject* excavator = nullptr;
};

// The level's own pilot, as --autopilot plays it: through the cones to the heap, a fill that
// wears the heap down, the bucket poured over the dumper beside it.
TEST_F(Level3, TheExcavatorDrivesThroughTheConesDigsTheHeapAndPoursOverTheDumper) {
    EXPECT_TRUE(Dumper()->activeInHierarchy()) << "the dumper waits beside the heap";
    ASSERT_EQ(GameObject::FindGameObjectsWithTag("parking").size(), 3u);
    GameObject* heap = Obj("ExcavationSand");
    auto pilot = MakeLevelPilot(3);
    ASSERT_NE(pilot, nullptr);
    const double start = Time::time;
    ASSERT_TRUE(RunUntil([] { return ScoopWorking::icepicked; }, 60, [&] { pilot->Drive(); }));
    std::cout << "[ level 3 ] first fill after " << Time::time - start << " s of simulated time\n";
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("parking").empty()) << "every cone driven through";
    EXPECT_TRUE(Shown("SandLoad"));
    ASSERT_TRUE(RunUntil([] { return !ScoopWorking::icepicked; }, 40, [&] { pilot->Drive(); }));
    EXPECT_EQ(ScoopWorking::icecount, 1);
    EXPECT_LT(heap->transform()->localScale().z, 0.1f);
    EXPECT_GE(heap->transform()->localScale().z, 0.05f);
    EXPECT_TRUE(Shown("Pouring"));
    const glm::vec3 bucket = excavator->transform()->Find("CraneUperPart/Boom/Dipper/DipperMount/BucketMount/BucketJoint/Bucket")->position();
    const glm::vec3 dumper = Dumper()->transform()->position();
    EXPECT_LT(glm::distance(glm::vec2(bucket.x, bucket.z), glm::vec2(dumper.x, dumper.z)), 4.0f) << "poured over the dumper";
    std::cout << "[ level 3 ] first load poured after " << Time::time - start << " s of simulated time\n";
    EXPECT_TRUE(Shown("SubmitButton")) << "the delivery zone saw the load";

    // The second fill takes the rest of the heap; carried to the dumper it fills the stage and
    // the level goes to the dumper.
    ASSERT_TRUE(RunUntil([&] { return ActiveVehicle() && ActiveVehicle()->name == "Dumper"; }, 60, [&] { pilot->Drive(); }));
    std::cout << "[ level 3 ] handed to the dumper after " << Time::time - start << " s of simulated time\n";
    EXPECT_EQ(ScoopWorking::icecount, 2);
    EXPECT_FALSE(heap->activeSelf());
    EXPECT_FALSE(excavator->activeSelf());
    EXPECT_FALSE(Shown("ExcavatorPanel"));
}

// A load dropped into the bed lands on the bed's own body; the dumper counts it once,
// however often it bounces.
TEST_F(Level3, ALoadDroppedIntoTheDumpersBedIsCountedOnce) {
    const auto* counter = Dumper()->GetComponent<CheckDropedIce>();
    ASSERT_EQ(counter->counter, 0);
    GameObject* floor = Dumper()->transform()->Find("DumperBackBody/Floor")->gameObject();
    GameObject* load = Create("Load");
    load->tag = "DropedIce";
    load->transform()->setPosition(floor->transform()->position() + glm::vec3(0, 2.5f, 0));
    load->AddComponent<SphereCollider>()->radius = 0.3f;
    load->AddComponent<Rigidbody>()->mass = 40.0f;
    StepSeconds(3);
    EXPECT_EQ(counter->counter, 1);
    EXPECT_EQ(load->tag, "Untagged");
    EXPECT_GT(load->transform()->position().y, floor->transform()->position().y) << "it lies in the bed";
}

// The whole course by the same pilot: the dumper drives to its parking and hands back to the
// excavator, shown again; the excavator drives into "destination", the cut-scene plays and
// the complete panel shows.
TEST_F(Level3, TheLevelIsWonThroughTheHandBackTheDestinationAndTheCutScene) {
    auto pilot = MakeLevelPilot(3);
    ASSERT_NE(pilot, nullptr);
    const double start = Time::time;
    const auto drive = [&] { pilot->Drive(); };
    ASSERT_TRUE(RunUntil([&] { return ActiveVehicle() && ActiveVehicle()->name == "Dumper"; }, 120, drive));
    ASSERT_TRUE(RunUntil([&] { return ActiveVehicle() == excavator; }, 90, drive));
    std::cout << "[ level 3 ] handed back after " << Time::time - start << " s of simulated time\n";
    EXPECT_TRUE(excavator->activeSelf()) << "the excavator is shown at the hand-back";
    EXPECT_EQ(Dumper()->tag, "Untagged");
    EXPECT_FALSE(Obj("dumperparking")->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_TRUE(Obj("MainParking")->transform()->GetChild(0)->gameObject()->activeSelf());
    StepSeconds(0.1);
    EXPECT_FALSE(Shown("DumperPanel"));
    EXPECT_TRUE(Shown("ExcavatorPanel"));
    EXPECT_EQ(ArrowTarget(excavator), Obj("MainParking")->transform()->GetChild(0)->gameObject()) << "the arrow leads to the yellow spot";

    ASSERT_TRUE(RunUntil([] { return ScoopWorking::EndingStarted(); }, 60, drive));
    ASSERT_TRUE(RunUntil([&] { return Shown("CutsceneCamera"); }, 5, drive));
    EXPECT_TRUE(Shown("HoleTwo"));
    EXPECT_FALSE(Shown("CompletePanel"));
    ASSERT_TRUE(RunUntil([&] { return Shown("CompletePanel"); }, 20, drive));
    std::cout << "[ level 3 ] complete after " << Time::time - start << " s of simulated time\n";
    EXPECT_FALSE(Shown("FailPanel"));
    EXPECT_EQ(Prefs::GetInt("levelno"), 4);
}

// Handed back with the spot's ending still shut (one load counted twice filled the dumper):
// parked on the spot, the notice line names the one thing that ends the level, once a stay.
TEST_F(Level3, ParkedOnTheSpotWithItsEndingShutTheNoticeSaysSubmitEndsTheLevel) {
    GameObject* spot = Obj("MainParking")->transform()->GetChild(0)->gameObject();
    Text* notice = Obj("DriveNotice") ? Obj("DriveNotice")->GetComponent<Text>() : nullptr;
    ASSERT_NE(notice, nullptr);
    spot->SetActive(true);
    Obj("SubmitButton")->SetActive(true);
    StepSeconds(0.2);
    EXPECT_FALSE(Shown("DriveNotice")) << "not on the spot yet";
    excavator->transform()->setPosition(spot->transform()->position() + glm::vec3(1, 0, 2));
    StepSeconds(0.2);
    EXPECT_TRUE(Shown("DriveNotice"));
    EXPECT_EQ(notice->text, "Parked. Press SUBMIT (Enter) to deliver.");
    notice->text.clear();
    StepSeconds(0.5);
    EXPECT_TRUE(notice->text.empty()) << "said once while it stays";
}

TEST_F(Level3, DrivingTheExcavatorIntoThePondFailsTheLevelOnce) {
    const glm::vec3 pond = Obj("SitePond")->transform()->position();
    const glm::vec3 rear = excavator->transform()->TransformPoint({0, 0, -1.3f});
    Route route{{rear.x, rear.z}};
    AppendLine(route, route.back(), {rear.x, pond.z - 10});
    AppendLine(route, route.back(), {pond.x, pond.z});
    RouteDriver pilot(Hud(), excavator, route);
    pilot.cruise = 3.0f;
    ASSERT_TRUE(RunUntil([&] { return Shown("FailPanel"); }, 60, [&] { pilot.Drive(); }));
    StepSeconds(1);
    EXPECT_EQ(std::count(analytics->texts.begin(), analytics->texts.end(), "Level Progression:Level 3 Failed:0"), 0)
        << "the excavator's water fails through the result panels";
    EXPECT_FALSE(Shown("CompletePanel"));
    EXPECT_EQ(Prefs::GetInt("levelno"), 3);
}

} // namespace
} // namespace gb::test
