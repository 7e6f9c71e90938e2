/*
 * Checks how a level is set up: handing the player a vehicle, choosing the level group and its
 * machine, placing a site task's machines, and running the intro banner and start count. The
 * fixture wires a VehicleManager with seven cars to a camera rig and a HUD controller, and
 * Manager() adds a LevelManager on top. Input goes in through the "LevelNo" pref and static flags,
 * which must be set before the frame on which the manager reads them. Results are read back from
 * tags, active flags, text and static fields.
 */
#include "state/SpineWorld.h"

#include "platform/anim/Animation.h"
#include "platform/cameras/FollowCamera.h"
#include "platform/io/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scripts/driving/CameraController.h"
#include "scripts/driving/CarController.h"
#include "scripts/state/Constants.h"
#include "scripts/state/GameController.h"
#include "scripts/state/GameManager.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/SiteTask.h"
#include "scripts/state/LevelManager.h"
#include "scripts/state/VehicleManager.h"

namespace gb::test {
namespace {

// These names are both the objects' names and the keys given to GetVehicle. Tagged() reports in
// this order, so expected lists must follow it too: "Dumper" before "loader", whichever was handed
// over last.
const char* const kVehicles[] = {"Dumper", "loader", "Scoopexcavator", "Cutterexcavator", "Drillerexcavator",
                                 "blowerTruck", "crane2"};

class LevelSetup : public SpineWorld {
protected:
    void SetUp() override {
        SpineWorld::SetUp();
        GameObject* camera = Create("MainCam");
        follow = camera->AddComponent<FollowCamera>();
        cam = Create("cameras")->AddComponent<CameraController>();
        cam->MainCam = camera;
        hud = Create("hud")->AddComponent<GameController>();
        GameObject* owner = Create("vehicles");
        vm = owner->AddComponent<VehicleManager>();
        vm->cam = cam;
        vm->controllers = hud;
        for (const char* name : kVehicles) {
            GameObject* car = Create(name, owner->transform());
            car->AddComponent<CarController>();
            // The hand-over looks for a child with exactly this name and follows its child 1, the
            // second anchor, so a car needs at least two anchors here.
            GameObject* anchors = Create("CamerasPos", car->transform());
            for (int i = 0; i < 4; ++i) Create("anchor" + std::to_string(i), anchors->transform());
        }
    }
    // The result of Find is used unchecked, so the name must be a child of the manager.
    GameObject* Vehicle(const std::string& name) { return vm->transform()->Find(name)->gameObject(); }
    std::vector<std::string> Tagged() {
        std::vector<std::string> out;
        for (const char* name : kVehicles)
            if (Vehicle(name)->CompareTag("Maincar")) out.push_back(name);
        return out;
    }
    // A LevelManager with ten hidden level groups.
    LevelManager* Manager() {
        // Groups are parented in order, so child i is "group" i and level n is expected to show
        // child n - 1. The caller sets its prefs first and then steps a frame; the vehicle
        // reference is already in place by then.
        GameObject* levels = Create("levels");
        for (int i = 0; i < 10; ++i) Panel("group" + std::to_string(i))->transform()->SetParent(levels->transform());
        auto* lm = levels->AddComponent<LevelManager>();
        lm->vehicle = vm;
        return lm;
    }
    static std::vector<int> Shown(LevelManager* lm) {
        std::vector<int> out;
        for (int i = 0; i < lm->transform()->childCount(); ++i)
            if (lm->transform()->GetChild(i)->gameObject()->activeSelf()) out.push_back(i);
        return out;
    }

    FollowCamera* follow;
    CameraController* cam;
    GameController* hud;
    VehicleManager* vm;
};

TEST_F(LevelSetup, GetVehicleMovesTheTagTheCamerasAndTheHud) {
    vm->GetVehicle("Dumper");
    GameObject* dumper = Vehicle("Dumper");
    EXPECT_EQ(Tagged(), std::vector<std::string>{"Dumper"});
    EXPECT_EQ(cam->cameras(), dumper->transform()->Find("CamerasPos")->gameObject());
    EXPECT_EQ(follow->target.get(), dumper->transform()->Find("CamerasPos")->GetChild(1));
    EXPECT_EQ(hud->carscript.get(), dumper->GetComponent<CarController>());

    // A button held across the hand-over goes on driving the new vehicle; the old one stops.
    hud->AccelerationStart();
    vm->GetVehicle("loader");
    EXPECT_FALSE(dumper->GetComponent<CarController>()->apply_gas);
    EXPECT_TRUE(dumper->GetComponent<CarController>()->apply_brakes);
    EXPECT_TRUE(Vehicle("loader")->GetComponent<CarController>()->apply_gas);
    // The release reaches the car that the HUD holds now, which is the loader since the hand-over,
    // not the dumper on which the press began.
    hud->AccelerationStop();
    EXPECT_FALSE(Vehicle("loader")->GetComponent<CarController>()->apply_gas);
    // A throttle flag that no pedal holds stays behind: the next vehicle starts parked.
    Vehicle("loader")->GetComponent<CarController>()->apply_gas = true;
    // The flag was set on the car directly, without a pedal press on the HUD, so the hand-over has
    // no held button to pass on.
    vm->GetVehicle("Dumper");
    EXPECT_FALSE(dumper->GetComponent<CarController>()->apply_gas);
    EXPECT_TRUE(dumper->GetComponent<CarController>()->apply_brakes);
    vm->GetVehicle("loader");
    // It neither retags the old vehicle nor shows the new one.
    EXPECT_EQ(Tagged(), (std::vector<std::string>{"Dumper", "loader"}));
}

TEST_F(LevelSetup, GetVehicleWithAnUnknownNameOrNoCamerasChangesNothingElse) {
    // This decoy shares its name with one of the manager's cars. Were the last hand-over below to
    // pick it by a scene-wide search, Tagged() would come back empty, because it looks only under
    // the manager.
    Create("crane2");   // not a child of the manager
    vm->GetVehicle("crane2/CamerasPos");
    vm->GetVehicle("nobody");
    EXPECT_TRUE(Tagged().empty());
    EXPECT_EQ(hud->carscript.get(), nullptr);
    // Tagging must not depend on the camera or HUD references: with both null, the hand-over still
    // has to tag the car.
    vm->cam = nullptr;
    vm->controllers = nullptr;
    vm->GetVehicle("crane2");
    EXPECT_EQ(Tagged(), std::vector<std::string>{"crane2"});
}

// In a site task; a story level plays no group of this record (tests/e2e/SiteTaskRecordsTest).
TEST_F(LevelSetup, LevelNoChoosesTheGroupAndTheVehicle) {
    Gameconstant::ChooseSiteTask();
    // levelNo counts from 1 and group holds child indices from 0, so level 3 shows child 2. A null
    // vehicle means no car gets tagged; levels 6 and 10 show a group without one, while 0 and 11
    // lie outside the ten groups and show nothing.
    struct Case { int levelNo; std::vector<int> group; const char* vehicle; };
    const Case cases[] = {
        {1, {0}, "Drillerexcavator"}, {2, {1}, "blowerTruck"}, {3, {2}, "crane2"}, {4, {3}, "blowerTruck"},
        {5, {4}, "Drillerexcavator"}, {6, {5}, nullptr},       {10, {9}, nullptr}, {0, {}, nullptr},
        {11, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelNo);
        // A hand-over leaves earlier tags in place and all cases share the same cars. Without this
        // reset, level 2 would report "Drillerexcavator" from level 1 beside its own
        // "blowerTruck".
        for (const char* name : kVehicles) Vehicle(name)->tag = "Untagged";
        Prefs::SetInt("LevelNo", c.levelNo);
        LevelManager* lm = Manager();
        Step();
        EXPECT_EQ(Shown(lm), c.group);
        EXPECT_EQ(Tagged(), c.vehicle ? std::vector<std::string>{c.vehicle} : std::vector<std::string>{});
        // The number is passed on unclamped, even for 0 and 11, which have no group.
        EXPECT_EQ(LevelManager::levelnumber, c.levelNo);
    }
}

// A shown task group puts its machines on its spawn points and writes its objective; a name
// that is no vehicle is skipped, and a machine without a spawn point stays where it stands.
TEST_F(LevelSetup, ASiteTaskShowsItsMachinesOnTheirSpawnPointsAndSetsTheObjective) {
    // The fixture's "vehicles" also holds a blowerTruck and a Dumper, both active. The pair under
    // "Vehicles" starts hidden, so finding it active later shows that the task reached these two.
    GameObject* owner = Create("Vehicles");
    GameObject* plow = Create("blowerTruck", owner->transform());
    GameObject* dumper = Create("Dumper", owner->transform());
    dumper->transform()->setPosition({5, 0, 5});
    plow->SetActive(false);
    dumper->SetActive(false);
    auto* manager = Create("GameManager")->AddComponent<GameManager>();
    manager->objctv2 = Create("ObjectiveText");
    manager->objctv2->AddComponent<Text>()->text = "before";

    GameObject* group = Create("Task2");
    // The group stays inactive while the task is filled in, so that activating it below finds the
    // objective, names and spawn points already set.
    group->SetActive(false);
    GameObject* spawn = Create("PlowSpawn", group->transform());
    spawn->transform()->setPosition({30, 0, -40});
    spawn->transform()->setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    auto* task = group->AddComponent<SiteTask>();
    task->objective = "Clear the ice field.";
    task->vehicles = {"blowerTruck", "nobody", "Dumper"};
    // There is one spawn point for three names: blowerTruck, the first, takes it, and Dumper has
    // none, so it must still stand at (5, 0, 5).
    task->spawns = {spawn};
    group->SetActive(true);
    Step();

    EXPECT_TRUE(plow->activeSelf());
    EXPECT_TRUE(dumper->activeSelf());
    EXPECT_EQ(plow->transform()->position(), glm::vec3(30, 0, -40));
    // Two unit quaternions that are equal have a dot product of 1, so this compares the 90 degree
    // turn with a tolerance for rounding.
    EXPECT_NEAR(glm::dot(plow->transform()->rotation(), spawn->transform()->rotation()), 1.0f, 1e-5f);
    EXPECT_EQ(dumper->transform()->position(), glm::vec3(5, 0, 5));
    EXPECT_EQ(manager->objctv2->GetComponent<Text>()->text, "Clear the ice field.");
}

// A site task's banner: "LevelNo" (a story level's shows the story level, tests/e2e).
TEST_F(LevelSetup, BannerSlidesInAndOutThenTheObjectiveAnimates) {
    Gameconstant::siteTask = true;
    Prefs::SetInt("LevelNo", 3);
    GameObject* names = Create("Names");
    names->AddComponent<Image>();
    GameObject* dialogue = Create("dialogue");
    auto* anim = dialogue->AddComponent<Animation>();
    // With automatic play off, a playing clip can only mean that the intro started it. The 10 s
    // length keeps it running well past the last check.
    anim->playAutomatically = false;
    AnimationClip clip;
    clip.name = "dialogeAnimation";
    clip.length = 10.0f;
    anim->AddClip(clip);
    LevelManager* lm = Manager();
    lm->objectivedialoge = dialogue;
    Step();
    EXPECT_EQ(names->GetComponent<Image>()->sprite, "text:Level 3");
    EXPECT_TRUE(names->GetComponent<Image>()->enabled());
    StepSeconds(2.4);
    EXPECT_NEAR(names->transform()->localPosition().x, LevelManager::kBannerInX, 0.1f);
    Time::timeScale = 0.0f;   // the intro stands still while paused
    StepSeconds(5.0);
    EXPECT_FALSE(anim->isPlaying());
    Time::timeScale = 1.0f;
    // The five paused seconds do not count. Running time is now about 2.4 + 1.4 = 3.8 s, just
    // short of the clip's start, and the next 0.2 s brings it to about 4.0 s, when the clip plays
    // and the banner is out.
    StepSeconds(1.4);
    EXPECT_FALSE(anim->IsPlaying("dialogeAnimation"));
    StepSeconds(0.2);
    EXPECT_TRUE(anim->IsPlaying("dialogeAnimation"));
    EXPECT_FLOAT_EQ(names->transform()->localPosition().x, LevelManager::kBannerOutX);
}

TEST_F(LevelSetup, BannerWithoutAResourceShowsNothing) {
    Gameconstant::siteTask = true;   // "LevelNo" unset: 0
    GameObject* names = Create("Names");
    auto* image = names->AddComponent<Image>();
    // A sprite set beforehand shows that the banner clears the image rather than just leaving it
    // alone.
    image->sprite = "as the scene has it";
    Manager();
    Step();
    EXPECT_EQ(image->sprite, "");
    EXPECT_FALSE(image->enabled());
}

TEST_F(LevelSetup, StartCountReleasesTheGameOneSecondLater) {
    GameObject* count = Create("count");
    for (int i = 0; i < 4; ++i) Create("n" + std::to_string(i), count->transform());
    LevelManager* lm = Manager();
    lm->StartCount = count;
    Step();
    Constants::gameStart = false;
    // At half speed the one-second wait takes two seconds of stepping: 1.9 s gives 0.95 s of game
    // time, still waiting, and 2.1 s gives 1.05 s, released. The release also puts the time scale
    // back to 1.
    Time::timeScale = 0.5f;
    lm->StartCountMethod();
    StepSeconds(1.9);
    EXPECT_FALSE(Constants::gameStart);
    StepSeconds(0.2);
    EXPECT_TRUE(Constants::gameStart);
    EXPECT_EQ(Time::timeScale, 1.0f);
    // Of the four count objects the last is hidden at the release, while the one before it is left
    // as it was.
    EXPECT_FALSE(count->transform()->GetChild(3)->gameObject()->activeSelf());
    EXPECT_TRUE(count->transform()->GetChild(2)->gameObject()->activeSelf());
}

// The number is static, and the level cases above end with it at 11, so this holds only while that
// state is reset between tests.
TEST_F(LevelSetup, WithoutALevelManagerLevelnumberStaysZero) {
    Step(3);
    EXPECT_EQ(LevelManager::levelnumber, 0);
}

} // namespace
} // namespace gb::test
