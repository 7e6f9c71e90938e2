// Site tasks 2 and 4 on the real gameplay scene, played by their pilots through the HUD's
// pedals, the steering axis, the blade lever's key and the excavator's levers only.
#include "e2e/GameplayWorld.h"
#include "e2e/KeyPresses.h"

#include "scripts/autopilot/PlowTaskPilot.h"
#include "scripts/machines/earth/ScoopWorking.h"
#include "scripts/machines/earth/loaderTruckworking.h"
#include "scripts/machines/earth/plowTruckWorking.h"
#include "scripts/state/LevelEnding.h"

#include <iostream>

namespace gb::test {
namespace {

class SiteTasksPlow : public GameplayWorld {
protected:
    GameObject* Vehicle(const char* name) { return Obj("Vehicles")->transform()->Find(name)->gameObject(); }
    plowTruckWorking* PlowTask() { return Vehicle("blowerTruck")->GetComponent<plowTruckWorking>(); }
    std::vector<GameObject*> Pieces(const char* task) {
        std::vector<GameObject*> out;
        for (Transform* t : Obj(task)->transform()->Find("IceField")->children()) out.push_back(t->gameObject());
        return out;
    }
    bool ActiveIs(const char* name) { return ActiveVehicle() && ActiveVehicle()->name == name; }
    // Other groups have markers of the same names: the shown task's own.
    bool SpotShown(const char* marker) {
        Transform* m = ActiveTask()->transform()->Find(marker);
        return m && m->GetChild(0)->gameObject()->activeInHierarchy();
    }
    GameObject* ActiveTask() { return Obj(Shown("Task2") ? "Task2" : "Task4"); }
    // Runs the pilot until `done`, within `seconds` of simulated time.
    bool Fly(Pilot& pilot, const std::function<bool()>& done, double seconds) {
        return RunUntil(done, seconds, [&] { pilot.Drive(); });
    }
    void Report(int task, const char* stage, double start) {
        std::cout << "[ task " << task << " ] " << stage << " after " << Time::time - start << " s of simulated time\n";
    }
};

// The plow truck, its blade angled by its lever's key, clears every piece of the field once;
// the spray shows while it works; the cleared field shows the heaps and the plow's parking,
// and parking there hands task 2 to the dumper, whose spot shows.
TEST_F(SiteTasksPlow, ThePlowClearsEveryIcePieceAndHandsTaskTwoToTheDumper) {
    PlayTask(2);
    ASSERT_TRUE(ActiveIs("blowerTruck"));
    EXPECT_TRUE(Shown("PlowPanel"));
    EXPECT_FALSE(Shown("IceHeap1"));
    EXPECT_FALSE(SpotShown("plowingparking"));
    const auto pieces = Pieces("Task2");
    ASSERT_EQ(pieces.size(), 30u);
    auto pilot = MakeTask2Pilot(RouteDriver::Hands::Stick);
    const double start = Time::time;
    bool sprayed = false;
    ASSERT_TRUE(Fly(*pilot, [&] { sprayed = sprayed || Shown("PlowSpray"); return PlowTask()->Cleared(); }, 240))
        << PlowTask()->Counted() << " of 30 pieces";
    Report(2, "field cleared", start);
    EXPECT_TRUE(sprayed);
    EXPECT_LT(Obj("Plow")->transform()->localRotation().y, -0.1f) << "the blade angled by its lever";
    EXPECT_EQ(PlowTask()->Counted(), 30) << "each piece counted once";
    for (GameObject* piece : pieces) EXPECT_FALSE(piece->activeSelf());
    EXPECT_TRUE(Shown("IceHeap1") && Shown("IceHeap2"));
    EXPECT_TRUE(SpotShown("plowingparking"));

    ASSERT_TRUE(Fly(*pilot, [&] { return ActiveIs("Dumper"); }, 60));
    Report(2, "handed to the dumper", start);
    EXPECT_EQ(Vehicle("blowerTruck")->tag, "Untagged");
    EXPECT_TRUE(SpotShown("dumperparking"));
    StepSeconds(0.1);
    EXPECT_FALSE(Shown("PlowPanel"));
    EXPECT_TRUE(Shown("DumperPanel"));
}

// The whole of task 2: the dumper parks and hands to the excavator, which loads the heaps
// into it and parks on "MainParking": the task is complete.
TEST_F(SiteTasksPlow, TaskTwoIsWonByItsPilot) {
    PlayTask(2);
    auto pilot = MakeTaskPilot(2);
    ASSERT_NE(pilot, nullptr);
    const double start = Time::time;
    ASSERT_TRUE(Fly(*pilot, [&] { return ActiveIs("Scoopexcavator"); }, 300));
    Report(2, "handed to the excavator", start);
    EXPECT_FALSE(SpotShown("dumperparking"));
    EXPECT_TRUE(SpotShown("MainParking"));
    EXPECT_EQ(Obj("IceHeap1")->transform()->localScale().z, 1.025f) << "the waiting excavator leaves the heaps alone";
    ASSERT_TRUE(Fly(*pilot, [&] { return LevelEnding::Get() != LevelEnding::Result::None; }, 200));
    Report(2, "complete", start);
    EXPECT_EQ(LevelEnding::Get(), LevelEnding::Result::Complete);
    EXPECT_TRUE(Shown("CompletePanel"));
    EXPECT_GE(ScoopWorking::icecount, 2) << "the heaps loaded first";
    EXPECT_FALSE(Shown("IceHeap1") || Shown("IceHeap2"));
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 3);
}

// The whole of task 4: after the plow, the loader parks, takes the ice load in its bucket and
// leaves it on the drop spot; the task completes once, and the loader's spot shows.
TEST_F(SiteTasksPlow, TaskFourIsWonByItsPilot) {
    PlayTask(4);
    ASSERT_TRUE(ActiveIs("blowerTruck"));
    auto pilot = MakeTaskPilot(4);
    ASSERT_NE(pilot, nullptr);
    const double start = Time::time;
    ASSERT_TRUE(Fly(*pilot, [&] { return ActiveIs("loader"); }, 300));
    Report(4, "handed to the loader", start);
    EXPECT_TRUE(SpotShown("MainParking"));
    EXPECT_TRUE(Shown("IceLoad")) << "the plow heaped the ice up";
    EXPECT_TRUE(Shown("LoaderPanel"));
    auto* task = Obj("ArmJoint")->GetComponent<loaderTruckworking>();
    ASSERT_TRUE(Fly(*pilot, [&] { return task->Carrying(); }, 60));
    EXPECT_TRUE(task->Parked());
    EXPECT_FALSE(Shown("MainParking"));
    EXPECT_TRUE(Shown("BucketIce"));
    EXPECT_TRUE(SpotShown("iceloaderdrop1parking"));
    ASSERT_TRUE(Fly(*pilot, [&] { return LevelEnding::Get() != LevelEnding::Result::None; }, 60));
    Report(4, "complete", start);
    EXPECT_EQ(LevelEnding::Get(), LevelEnding::Result::Complete);
    EXPECT_TRUE(Shown("CompletePanel"));
    EXPECT_TRUE(Shown("PlacedIce"));
    EXPECT_FALSE(Shown("BucketIce"));
    EXPECT_TRUE(SpotShown("loaderparking"));
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 5);
}

std::filesystem::path Task4Keys() { return std::filesystem::path(GB_SOURCE_DIR) / "tests/input/task4-keyboard.txt"; }

// Task 4 won from the keyboard alone: a script of key presses (no axis values, no HUD calls,
// no press shorter than 0.1 s) replayed through the real input path, as
// `groundbreak --task 4 --headless --input-script FILE` plays it.
TEST_F(SiteTasksPlow, TaskFourIsWonFromTheKeyboard) {
    auto script = LoadKeyPresses(Task4Keys());
    ASSERT_TRUE(script);
    world->onInput = Replaying(*script);
    PlayTask(4);
    ASSERT_TRUE(RunUntil([] { return LevelEnding::Get() != LevelEnding::Result::None; }, 400));
    EXPECT_EQ(LevelEnding::Get(), LevelEnding::Result::Complete);
    std::cout << "[ task 4 ] won from the keyboard after " << Time::time << " s\n";
}

} // namespace
} // namespace gb::test
