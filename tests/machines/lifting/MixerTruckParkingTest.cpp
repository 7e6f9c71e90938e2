/*
 * Takes a mixer truck through a filling stop and then an unloading stop by handing colliders to
 * the zones' trigger handler and stepping simulated time. The fixture wires two zones to one set
 * of objects, and both zones read the same static progress (once, final, count), so what one zone
 * did decides how the other answers. A test about unloading therefore has to run the filling to
 * its end first. The checks sit just before and just after each delay, which pins the delay from
 * both sides.
 */
#include "state/SpineWorld.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "scripts/driving/CarController.h"
#include "scripts/driving/LookAt.h"
#include "scripts/machines/lifting/MixerTruckDrum.h"
#include "scripts/machines/lifting/MixerTruckParking.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/GoalCounter.h"

#include <glm/gtc/quaternion.hpp>

namespace gb::test {
namespace {

// Two zones sharing the truck, the spots, the particles and the panels, as level 6 has them;
// contacts are delivered directly.
class MixerTruckParkingTest : public SpineWorld {
protected:
    void SetUp() override {
        SpineWorld::SetUp();
        // The chosen level and the stored progress are both 6, so finishing has a level to report
        // as 6 and a stored number that can rise to 7.
        Gameconstant::selectedlevel = 6;
        Prefs::SetInt("levelno", 6);
        truck = Create("MixerTruck");
        // The tag sits on the truck's root object, which also carries the hull collider. The
        // chassis below it is a child without the tag, which lets a test tell a part of the truck
        // from the truck itself.
        truck->tag = "Maincar";
        body = truck->AddComponent<Rigidbody>();
        car = truck->AddComponent<CarController>();
        hull = truck->AddComponent<BoxCollider>();
        chassis = Create("Chassis", truck->transform())->AddComponent<BoxCollider>();
        arrow = Create("Arrow")->AddComponent<LookAt>();
        // Both spots lie away from the origin and have different yaws, so a truck placed on the
        // wrong one, or not moved at all, fails the position checks.
        fillSpot = Spot("FillingSpot", {40, 0, -32}, 90);
        unloadSpot = Spot("UnloadingSpot", {-20, 0, 32}, 180);
        controls = Create("DrivingControls");
        fillPour = Panel("MixtureParticles");
        unloadPour = Panel("FinalMixtureParticles");
        pillars = Create("PillarFormwork");
        ending = Panel("LevelSixEnding");
        panel = Panel("CompletePanel");
        sound = Create("Game play Sound");
        // The final zone has to be made before the filling zone, because Zone() reads the
        // finalZone member to link the two. It is hidden before the first Step, so it first
        // becomes active when the filling ends.
        finalZone = Zone("FinalParking");
        finalZone->SetActive(false);
        fillZone = Zone("FillingParking");
        Step();
    }

    GameObject* Spot(const std::string& name, glm::vec3 at, float yaw) {
        GameObject* g = Create(name);
        g->transform()->setPosition(at);
        g->transform()->setEulerAngles({0, yaw, 0});
        return g;
    }
    GameObject* Zone(const std::string& name) {
        GameObject* g = Create(name);
        g->AddComponent<MeshRenderer>();
        // With this child a marker has two meshes, so MarkerMeshesOn gives 2 for an untouched zone
        // and 0 once both are hidden.
        Create("Outline", g->transform())->AddComponent<MeshRenderer>();   // the marker's lit outline
        auto* p = g->AddComponent<MixerTruckParking>();
        p->sound_GP = sound;
        p->dialog_cmplt = panel;
        p->parkingPosition = fillSpot;
        p->parkingPositionTwo = unloadSpot;
        p->mixerTruck = truck;
        p->mixerArrow = arrow;
        // While the final zone itself is being built the member is still null, so that zone points
        // at itself. The filling zone, built second, gets the real final zone.
        p->finalParking = finalZone ? finalZone : g;
        p->mixerTruckControls = controls;
        p->mixtureParticles = fillPour;
        p->finalMixtureParticles = unloadPour;
        p->hidePillars = pillars;
        p->showCutscene = ending;
        return g;
    }
    static void Enter(GameObject* zone, Collider* c) { zone->GetComponent<MixerTruckParking>()->OnTriggerEnter(c); }
    // How many of the marker's meshes (the zone's own and its outline's) draw.
    static int MarkerMeshesOn(GameObject* zone) {
        int on = 0;
        // Adds each enabled flag as 0 or 1, so a marker with one mesh still on gives 1 and fails
        // both the shown and the hidden check.
        for (MeshRenderer* r : zone->GetComponentsInChildren<MeshRenderer>(true)) on += r->enabled();
        return on;
    }
    // Puts the truck in the state opposite to a stop: gas on, brakes off, standing at the origin.
    // Without this, the brakes and position left by the filling could make a later stop look as if
    // it had worked.
    void Drive() {
        car->apply_gas = true;
        car->apply_brakes = false;
        truck->transform()->setPosition({0, 0, 0});
    }
    // Brings the scene to the point where unloading is possible. The 8.1 seconds run just past the
    // eight second hold; a shorter wait would leave the truck held and the final zone hidden.
    void Fill() {
        Enter(fillZone, hull);
        StepSeconds(8.1);
        Drive();
    }

    GameObject *truck = nullptr, *fillSpot = nullptr, *unloadSpot = nullptr, *controls = nullptr;
    GameObject *fillPour = nullptr, *unloadPour = nullptr, *pillars = nullptr, *ending = nullptr;
    GameObject *panel = nullptr, *sound = nullptr, *fillZone = nullptr, *finalZone = nullptr;
    Rigidbody* body = nullptr;
    CarController* car = nullptr;
    BoxCollider* hull = nullptr;
    BoxCollider* chassis = nullptr;
    LookAt* arrow = nullptr;
};

TEST_F(MixerTruckParkingTest, OnlyTheActiveVehicleItselfStopsAtAZone) {
    Enter(fillZone, chassis);   // a part of the truck, not the tagged truck
    GameObject* stone = Create("Stone");
    Enter(fillZone, stone->AddComponent<BoxCollider>());
    // Nine seconds is longer than the filling hold, so an effect that came with a delay would show
    // up here too.
    StepSeconds(9);
    EXPECT_FALSE(MixerTruckParking::once);
    EXPECT_EQ(MixerTruckParking::count, 0);
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_FALSE(fillPour->activeSelf());
    EXPECT_EQ(MarkerMeshesOn(fillZone), 2);
    EXPECT_FALSE(body->isKinematic);
}

TEST_F(MixerTruckParkingTest, TheFillingStopHoldsTheTruckForEightSecondsThenHandsItBackBraked) {
    // Gas on and brakes off before the contact, so the two checks after it see real changes and
    // not the values the car began with.
    car->apply_gas = true;
    car->apply_brakes = false;
    Enter(fillZone, hull);
    EXPECT_TRUE(MixerTruckParking::once);
    EXPECT_EQ(MixerTruckParking::count, 1);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(car->apply_gas);
    EXPECT_TRUE(car->apply_brakes);
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_TRUE(fillPour->activeSelf());
    EXPECT_EQ(MarkerMeshesOn(fillZone), 0);
    EXPECT_EQ(truck->transform()->position(), fillSpot->transform()->position());
    // The angle gets a tolerance because it is converted to and from a rotation, while the
    // position is copied and can be compared exactly.
    EXPECT_NEAR(truck->transform()->eulerAngles().y, 90.0f, 0.01f);
    EXPECT_TRUE(MixerTruckParking::Pouring());
    // Filling is the first of two goals; the unloading stop later brings the count to 2.
    EXPECT_EQ(GoalCounter::count(), 1);
    EXPECT_EQ(GoalCounter::goal(), 2);

    // 7.9 seconds is still inside the hold, and the 0.2 that follow make 8.1, so the release has
    // to fall between the two.
    StepSeconds(7.9);
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(truck->transform()->position(), fillSpot->transform()->position());
    EXPECT_FALSE(finalZone->activeSelf());

    StepSeconds(0.2);
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_FALSE(body->isKinematic);
    // The release gives back the controls and the physics but leaves the brakes on, so the truck
    // does not roll off the spot by itself.
    EXPECT_TRUE(car->apply_brakes);
    EXPECT_FALSE(fillPour->activeSelf());
    EXPECT_TRUE(finalZone->activeSelf());
    // The arrow now leads to the next stop, which became active in the same release.
    EXPECT_EQ(arrow->target.get(), finalZone);
    EXPECT_FALSE(MixerTruckParking::Pouring());
    // Shown late in the same scene run, the final zone keeps the progress.
    EXPECT_TRUE(MixerTruckParking::once);
    EXPECT_EQ(MixerTruckParking::count, 1);
}

// The parameter holds a flag and not a zone pointer, because the zones exist only after SetUp has
// run for the test at hand.
struct UnloadAt {
    const char* name;
    bool finalZone;
};
// GoogleTest finds this by argument lookup and prints the name in failure messages; without it the
// struct would be shown as raw bytes.
void PrintTo(const UnloadAt& u, std::ostream* os) { *os << u.name; }

class MixerUnloadingTest : public MixerTruckParkingTest, public ::testing::WithParamInterface<UnloadAt> {};

// The progress is shared: after the filling, any zone (the filling zone again too) unloads.
TEST_P(MixerUnloadingTest, AfterTheFillingAnyZoneIsTheUnloadingStopAndEndsTheLevel) {
    Fill();
    GameObject* zone = GetParam().finalZone ? finalZone : fillZone;
    Enter(zone, hull);
    // This flag starts out true and turns false at the unloading stop, so false means the
    // unloading has begun.
    EXPECT_FALSE(MixerTruckParking::final);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_TRUE(car->apply_brakes);
    EXPECT_FALSE(car->apply_gas);
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_EQ(MarkerMeshesOn(zone), 0);
    EXPECT_TRUE(unloadPour->activeSelf());
    EXPECT_EQ(truck->transform()->position(), unloadSpot->transform()->position());
    EXPECT_EQ(GoalCounter::count(), 2);

    // The times add up from the contact: at 4.9 seconds the truck is still there, at 5.1 it is
    // gone and the ending shows, at 11.9 the panel is still hidden and at 12.2 it is open. The
    // ending therefore starts after about 5 seconds and the panel follows about 7 later.
    StepSeconds(4.9);
    EXPECT_TRUE(truck->activeSelf());
    EXPECT_TRUE(pillars->activeSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(truck->activeSelf());
    EXPECT_FALSE(pillars->activeSelf());
    EXPECT_TRUE(ending->activeSelf());
    StepSeconds(6.8);
    EXPECT_FALSE(panel->activeSelf());
    StepSeconds(0.3);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(sound->activeSelf());
    EXPECT_EQ(Prefs::GetInt("levelno"), 7);
    // Whole lists are compared, so a second ad or an additional event fails the test as surely as
    // a missing one.
    EXPECT_EQ(ads->calls, std::vector<std::string>{"interstitial 3"});
    EXPECT_EQ(analytics->texts, (std::vector<std::string>{"LogScreen:Gameplay Level 6 Complete Screen",
                                                          "Level Progression:Level 6 Successful:0"}));
}

// The last argument names the tests after the parameter. GoogleTest requires such names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Zones, MixerUnloadingTest,
                         ::testing::Values(UnloadAt{"FinalZone", true}, UnloadAt{"FillingZoneAgain", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MixerTruckParkingTest, NothingHappensOnAnyZoneAfterTheUnloadingStop) {
    Fill();
    Enter(finalZone, hull);
    StepSeconds(1);
    // The truck is moved off the spot while the unloading is still running. A zone that accepted
    // one of the next contacts would put it back on a spot and change this position.
    truck->transform()->setPosition({5, 0, 5});
    Enter(finalZone, hull);
    Enter(fillZone, hull);
    // Twenty seconds covers the whole ending of about twelve, so one ad and two events show that
    // it ran exactly once.
    StepSeconds(20);
    // The count stays at the 1 set by the filling; unloading is marked by the other flag.
    EXPECT_EQ(MixerTruckParking::count, 1);
    EXPECT_EQ(truck->transform()->position(), glm::vec3(5, 0, 5));
    EXPECT_EQ(ads->calls, std::vector<std::string>{"interstitial 3"});
    EXPECT_EQ(analytics->texts.size(), 2u);
}

// The progress belongs to the scene run: a new scene starts it afresh.
TEST_F(MixerTruckParkingTest, ANewSceneStartsTheProgressAfresh) {
    Fill();
    // Filling and then unloading moves all three values off their start: once is true, count is 1
    // and final is false. Each check after the load can then fail if its value was not reset.
    Enter(finalZone, hull);
    LoadInline(R"({"name": "GamePlay", "objects": [
        {"name": "FillingParking", "components": [{"type": "MixerTruckParking"}]}]})");
    EXPECT_FALSE(MixerTruckParking::once);
    EXPECT_TRUE(MixerTruckParking::final);
    EXPECT_EQ(MixerTruckParking::count, 0);
    EXPECT_FALSE(MixerTruckParking::Pouring());
}

TEST_F(MixerTruckParkingTest, TheDrumTurnsFasterWhileTheTruckFills) {
    GameObject* drum = Create("Drum", truck->transform());
    auto* turner = truck->AddComponent<MixerTruckDrum>();
    turner->drum = drum;
    // Measures the drum's speed over one step. The inverse of the old rotation times the new one
    // is the turn made in that step, and 60 steps make a second: a turn of 0.5 degrees reads as 30
    // degrees per second.
    auto turned = [&] {
        const glm::quat before = drum->transform()->localRotation();
        Step();
        const glm::quat after = drum->transform()->localRotation();
        return glm::degrees(glm::angle(glm::inverse(before) * after)) * 60.0f;
    };
    EXPECT_NEAR(turned(), turner->turnSpeed, 1.0f);
    // The contact starts the pouring at once, so the very next step is already measured at the
    // faster speed.
    Enter(fillZone, hull);
    EXPECT_NEAR(turned(), turner->pouringSpeed, 1.0f);
}

} // namespace
} // namespace gb::test
