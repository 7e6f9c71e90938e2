// The dumper's bed counter and its parking hand-back to the excavator.
#include "TestWorld.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "scripts/machines/earth/CheckDropedIce.h"
#include "scripts/machines/earth/ScoopWorking.h"
#include "scripts/state/GameCompleteScript.h"
#include "scripts/state/VehicleManager.h"

namespace gb::test {
namespace {

// Calls the collision and trigger handlers directly, so the tests decide exactly which contacts
// occur and how often, with no need for moving bodies.
class CheckDropedIceTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        GameObject* vehicles = Create("Vehicles");
        manager = vehicles->AddComponent<VehicleManager>();
        dumper = Create("Dumper", vehicles->transform());
        // The tag marks the vehicle in play. The dumper starts with it and the excavator starts
        // hidden, so a hand-back shows in both the tags and the active state.
        dumper->tag = "Maincar";
        excavator = Create("Scoopexcavator", vehicles->transform());
        excavator->SetActive(false);
        // The two spots start in opposite states, so that a hand-back must change both of them.
        dumperSpot = Spot("dumperparking", true);
        mainSpot = Spot("MainParking", false);
        scoop = Create("scoop")->AddComponent<ScoopWorking>();
        results = Create("results")->AddComponent<GameCompleteScript>();
        results->levelcomp = completePanel = Create("complete panel");
        completePanel->SetActive(false);
        check = dumper->AddComponent<CheckDropedIce>();
        check->vehicle = manager;
        check->scoopparkingcheck = scoop;
        check->gamecond = results;
        // The references are set before this first step, so whatever the components do in it finds
        // them in place.
        Step();
    }
    // Only the child is shown or hidden; the parent that carries the parking's name stays active.
    GameObject* Spot(const char* parking, bool shown) {
        GameObject* spot = Create("Spot", Create(parking)->transform());
        spot->SetActive(shown);
        return spot;
    }
    void Hit(GameObject* load) {
        Collision c;
        c.gameObject = load;
        check->OnCollisionEnter(c);
    }
    // Each call makes a new trigger, which lets a test enter a parking it hasn't touched before.
    Collider* Park() {
        GameObject* p = Create("park trigger");
        p->tag = "park";
        return p->AddComponent<BoxCollider>();
    }

    VehicleManager* manager = nullptr;
    GameObject *dumper = nullptr, *excavator = nullptr, *dumperSpot = nullptr, *mainSpot = nullptr, *completePanel = nullptr;
    ScoopWorking* scoop = nullptr;
    GameCompleteScript* results = nullptr;
    CheckDropedIce* check = nullptr;
};

TEST_F(CheckDropedIceTest, EachSandOrStoneLoadCountsOnceAndNothingElseCounts) {
    GameObject* sand = Create("sand piece");
    sand->tag = "DropedIce";
    GameObject* stone = Create("stone");
    stone->tag = "dropstone";
    GameObject* other = Create("other");
    // The tag decides, not the name: "sand" as a tag doesn't count, while the object called "sand
    // piece" counts through "DropedIce".
    other->tag = "sand";
    // The first round counts sand and stone and sets both to "Untagged"; in the second they no
    // longer match. Six hits thus give a count of 2.
    for (int i = 0; i < 2; ++i) {
        Hit(sand);
        Hit(stone);
        Hit(other);
    }
    EXPECT_EQ(check->counter, 2);
    EXPECT_EQ(sand->tag, "Untagged");
    EXPECT_EQ(stone->tag, "Untagged");
    EXPECT_EQ(other->tag, "sand");
}

// Every collider of the dumper enters the parking: the hand-back runs once a scene run, and
// shows the excavator so that it can reach "destination".
TEST_F(CheckDropedIceTest, ParkingHandsBackToTheShownExcavatorOnce) {
    // A collider without the "park" tag must leave everything as it was.
    check->OnTriggerEnter(Create("not a park")->AddComponent<BoxCollider>());
    EXPECT_EQ(dumper->tag, "Maincar");
    EXPECT_FALSE(excavator->activeSelf());

    Collider* park = Park();
    check->OnTriggerEnter(park);
    EXPECT_EQ(dumper->tag, "Untagged");
    EXPECT_EQ(excavator->tag, "Maincar");
    EXPECT_TRUE(excavator->activeSelf());
    EXPECT_FALSE(dumperSpot->activeSelf());
    EXPECT_TRUE(mainSpot->activeSelf());
    EXPECT_TRUE(dumper->activeSelf()) << "the dumper stays where it parked";

    // A later entry hands nothing back: with the excavator driven away again, and with the
    // dumper made the active vehicle once more.
    excavator->tag = "Untagged";
    mainSpot->SetActive(false);
    check->OnTriggerEnter(park);
    EXPECT_EQ(excavator->tag, "Untagged");
    // Now the dumper is in play again and the trigger is a new one, so neither the tag nor the
    // particular collider can be what holds the hand-back off.
    dumper->tag = "Maincar";
    dumperSpot->SetActive(true);
    check->OnTriggerEnter(Park());
    EXPECT_EQ(dumper->tag, "Maincar");
    EXPECT_EQ(excavator->tag, "Untagged");
    EXPECT_TRUE(dumperSpot->activeSelf());
    EXPECT_FALSE(mainSpot->activeSelf());
    EXPECT_FALSE(completePanel->activeSelf());
}

TEST_F(CheckDropedIceTest, WithTheExcavatorParkedParkingCompletesTheLevelAndSwitchesNoVehicle) {
    // This flag chooses the branch: when it is set, parking shows the complete panel and leaves
    // tags, spots and excavator alone.
    scoop->ExcavatorParked = true;
    check->OnTriggerEnter(Park());
    EXPECT_TRUE(completePanel->activeSelf());
    EXPECT_EQ(dumper->tag, "Maincar");
    EXPECT_FALSE(excavator->activeSelf());
    EXPECT_TRUE(dumperSpot->activeSelf());
}

} // namespace
} // namespace gb::test
