// A site task's end: the dumper hands back to the excavator, which parks on "MainParking";
// that park completes the task once and only in a site task.
#include "TestWorld.h"

#include "platform/physics/BoxCollider.h"
#include "scripts/machines/earth/CheckDropedIce.h"
#include "scripts/machines/earth/ScoopWorking.h"
#include "scripts/state/GameCompleteScript.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/VehicleManager.h"

namespace gb::test {
namespace {

class ExcavatorParkedTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Gameconstant::siteTask = true;
        Prefs::SetInt("LevelNo", 1);
        Prefs::SetInt("UnLockedLevels", 1);
        GameObject* vehicles = Create("Vehicles");
        manager = vehicles->AddComponent<VehicleManager>();
        dumper = Create("Dumper", vehicles->transform());
        dumper->tag = "Maincar";
        excavator = Create("Scoopexcavator", vehicles->transform());
        excavator->SetActive(false);
        results = Create("results")->AddComponent<GameCompleteScript>();
        results->levelcomp = completePanel = Create("complete panel");
        completePanel->SetActive(false);
        scoop = excavator->AddComponent<ScoopWorking>();
        scoop->gamecond = results;
        CheckDropedIce* check = dumper->AddComponent<CheckDropedIce>();
        check->vehicle = manager;
        check->scoopparkingcheck = scoop;
        check->gamecond = results;
        mainSpot = Spot("MainParking");
        dumperSpot = Spot("dumperparking");
        Step();
    }
    // A parking marker whose first child is its spot, tagged "park", with a trigger.
    GameObject* Spot(const char* marker) {
        GameObject* spot = Create("Spot", Create(marker)->transform());
        spot->tag = "park";
        spot->AddComponent<BoxCollider>()->isTrigger = true;
        return spot;
    }
    Collider* C(GameObject* g) { return g->GetComponent<Collider>(); }
    void DumperParks() { dumper->GetComponent<CheckDropedIce>()->OnTriggerEnter(C(dumperSpot)); }

    VehicleManager* manager = nullptr;
    GameObject *dumper = nullptr, *excavator = nullptr, *completePanel = nullptr, *mainSpot = nullptr, *dumperSpot = nullptr;
    GameCompleteScript* results = nullptr;
    ScoopWorking* scoop = nullptr;
};

TEST_F(ExcavatorParkedTest, TheHandedBackExcavatorParkingOnMainParkingCompletesTheTaskOnce) {
    DumperParks();
    ASSERT_EQ(excavator->tag, "Maincar");
    ASSERT_TRUE(excavator->activeSelf());
    EXPECT_FALSE(scoop->ExcavatorParked);
    scoop->OnTriggerEnter(C(mainSpot));
    scoop->OnTriggerEnter(C(mainSpot));   // every collider of the machine enters
    EXPECT_TRUE(scoop->ExcavatorParked);
    EXPECT_TRUE(completePanel->activeSelf());
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 2);
    EXPECT_EQ(Prefs::GetInt("UnLockedLevels"), 2);
    // The dumper parking again completes (already counted) and hands nothing back.
    dumper->tag = "Maincar";
    excavator->tag = "Untagged";
    DumperParks();
    EXPECT_EQ(excavator->tag, "Untagged");
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 2);
}

// What does not end a task: a story level's park (level 3 keeps "destination"), an
// excavator that is not the active vehicle, another marker's spot.
TEST_F(ExcavatorParkedTest, OnlyTheActiveExcavatorOnMainParkingInASiteTaskEndsIt) {
    struct Case { const char* what; bool siteTask; bool active; bool onMain; };
    const Case cases[] = {
        {"story level", false, true, true},
        {"excavator not active", true, false, true},
        {"dumper's spot", true, true, false},
    };
    for (const Case& c : cases) {
        Gameconstant::siteTask = c.siteTask;
        excavator->SetActive(true);
        excavator->tag = c.active ? "Maincar" : "Untagged";
        scoop->OnTriggerEnter(C(c.onMain ? mainSpot : dumperSpot));
        EXPECT_FALSE(scoop->ExcavatorParked) << c.what;
        EXPECT_FALSE(completePanel->activeSelf()) << c.what;
    }
}

} // namespace
} // namespace gb::test
