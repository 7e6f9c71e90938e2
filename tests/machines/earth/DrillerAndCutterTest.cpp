// The driller's and cutter's course on a small fixture: the first park shows the button,
// unbroken rock contact for the work time finishes the work, the next park hands over; the
// dust rule's bounds; the cutter's disc and the rock's pieces.
#include "TestWorld.h"

#include "platform/anim/Animation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "scripts/machines/ContactRelay.h"
#include "scripts/machines/earth/DrillerWorking.h"
#include "scripts/machines/earth/cutterworking.h"
#include "scripts/state/VehicleManager.h"

namespace gb::test {
namespace {

// Places the driller, cutter and dumper under one vehicle manager, with a parking spot for each
// stage and one rock. Tests call the trigger and button handlers directly, so contacts begin and
// end exactly when a case says, with no bodies to move.
class DrillerAndCutterTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The parking markers, bigstone and PickedStone are not assigned to any script field, yet
        // the scripts act on them. Treat the object names here as part of the set-up and do not
        // change them freely.
        GameObject* vehicles = Create("Vehicles");
        manager = vehicles->AddComponent<VehicleManager>();
        driller = Create("Drillerexcavator", vehicles->transform());
        driller->tag = "Maincar";
        cutterMachine = Create("Cutterexcavator", vehicles->transform());
        dumper = Create("Dumper", vehicles->transform());
        mainSpot = Marker("MainParking", true);
        drillerSpot = Marker("drillerparking", false);
        cutterSpot = Marker("cutterparking", false);
        dumperSpot = Marker("dumperparking", false);
        rock = Trigger("Rock", "stone");
        bigstone = Create("bigstone");
        GameObject* pieces = Create("PickedStone");
        for (int i = 0; i < 3; ++i) {
            GameObject* piece = Create("Piece", pieces->transform());
            piece->AddComponent<BoxCollider>();
            // The pieces start kinematic and so hang still; the cut is later recognised by this
            // flag having turned false.
            piece->AddComponent<Rigidbody>()->isKinematic = true;
        }

        drillDust = Dust(driller);
        bit = Create("DrillBit", driller->transform());
        auto* spin = bit->AddComponent<Animation>();
        // Automatic play is off, so a playing bit can only mean that the button started it. The
        // clip loops because the button may be held for longer than its one second.
        spin->playAutomatically = false;
        spin->clips.push_back(AnimationClip{"spin", WrapMode::Loop, 1.0f, {}, {}});
        drill = driller->AddComponent<DrillerWorking>();
        // The chained assignment gives the script its button and keeps the same pointer for the
        // test to check; the other fields follow this pattern.
        drill->drillbtn = drillButton = Hidden("drillbtn");
        drill->drillBit = bit;
        drill->dilldialoge = dillDialogue = Bubble("dilldialoge");
        drill->vehicle = manager;

        cutDust = Dust(cutterMachine);
        disc = Create("CutterDisc", cutterMachine->transform());
        cut = cutterMachine->AddComponent<cutterworking>();
        cut->cutterbtn = cutButton = Hidden("cutterbtn");
        cut->cutter = disc;
        cut->drivedialoge = driveDialogue = Bubble("drivedialoge");
        cut->vehicle = manager;
        // Runs one frame so that the new components have started before a test calls their
        // handlers.
        Step();
    }

    // The named object is a parent that stays active, and the trigger below it is what gets shown
    // or hidden. The false argument keeps the spot's local pose under its new parent.
    GameObject* Marker(const char* name, bool shown) {
        GameObject* spot = Trigger("Spot", "park");
        spot->transform()->SetParent(Create(name)->transform(), false);
        spot->SetActive(shown);
        return spot;
    }
    // The tag tells the scripts what they touched: park for a parking spot, stone for the rock.
    GameObject* Trigger(const std::string& name, const std::string& tag) {
        GameObject* g = Create(name);
        g->tag = tag;
        g->AddComponent<BoxCollider>()->isTrigger = true;
        return g;
    }
    GameObject* Hidden(const std::string& name) {
        GameObject* g = Create(name);
        g->SetActive(false);
        return g;
    }
    // The clip runs once for five seconds and does not start by itself, so a dialogue checked
    // right after an event is playing only if that event started it.
    GameObject* Bubble(const std::string& name) {
        GameObject* g = Create(name);
        auto* a = g->AddComponent<Animation>();
        a->playAutomatically = false;
        a->clips.push_back(AnimationClip{"dialogeAnimation", WrapMode::Once, 5.0f, {}, {}});
        return g;
    }
    ParticleSystem* Dust(GameObject* machine) { return Create("DustStorm", machine->transform())->AddComponent<ParticleSystem>(); }
    Collider* C(GameObject* g) { return g->GetComponent<Collider>(); }
    bool Playing(GameObject* g) { return g->GetComponent<Animation>()->isPlaying(); }

    VehicleManager* manager = nullptr;
    GameObject *driller = nullptr, *cutterMachine = nullptr, *dumper = nullptr, *rock = nullptr, *bigstone = nullptr;
    GameObject *mainSpot = nullptr, *drillerSpot = nullptr, *cutterSpot = nullptr, *dumperSpot = nullptr;
    GameObject *bit = nullptr, *disc = nullptr, *drillButton = nullptr, *cutButton = nullptr;
    GameObject *dillDialogue = nullptr, *driveDialogue = nullptr;
    ParticleSystem *drillDust = nullptr, *cutDust = nullptr;
    DrillerWorking* drill = nullptr;
    cutterworking* cut = nullptr;
};

TEST_F(DrillerAndCutterTest, TheDrillerParksDrillsTenUnbrokenSecondsAndHandsToTheCutter) {
    drill->OnTriggerEnter(C(rock));
    // Eleven seconds is longer than the ten the work takes, so a countdown wrongly started before
    // parking would have finished by now.
    StepSeconds(11);
    EXPECT_FALSE(drill->drilling()) << "the rock before the first park does nothing";
    // Ends the early contact, so the one made after parking is counted as a new one.
    drill->OnTriggerExit(C(rock));

    drill->OnTriggerEnter(C(mainSpot));
    EXPECT_TRUE(drillButton->activeSelf());
    EXPECT_FALSE(mainSpot->activeSelf());
    EXPECT_TRUE(Playing(dillDialogue));
    EXPECT_EQ(driller->tag, "Maincar") << "parking before the work hands nothing over";

    // 9.9 s of contact, then leaving: nothing finished; the next contact counts from zero.
    drill->OnTriggerEnter(C(rock));
    EXPECT_TRUE(drill->drilling());
    // Stops 0.1 s short of the work time. Two such contacts add up to 19.8 s, so a timer that kept
    // its progress would finish during the second.
    StepSeconds(9.9);
    drill->OnTriggerExit(C(rock));
    StepSeconds(1);
    EXPECT_FALSE(drill->finished());
    drill->OnTriggerEnter(C(rock));
    StepSeconds(9.9);
    EXPECT_FALSE(drill->finished());
    // Brings the second contact to 10.1 s, just over the work time.
    StepSeconds(0.2);
    EXPECT_TRUE(drill->finished());
    EXPECT_FALSE(drill->drilling());
    EXPECT_FALSE(drillButton->activeSelf());
    EXPECT_TRUE(drillerSpot->activeSelf());

    // The same handler that showed the button on the first park now passes the Maincar tag on,
    // because the work is finished.
    drill->OnTriggerEnter(C(drillerSpot));
    EXPECT_EQ(driller->tag, "Untagged");
    EXPECT_EQ(cutterMachine->tag, "Maincar");
    EXPECT_TRUE(mainSpot->activeSelf()) << "the cutter parks where the driller first did";
}

TEST_F(DrillerAndCutterTest, TwoRockContactsStartTwoCountdownsAndLeavingEitherCancelsBoth) {
    GameObject* second = Trigger("Rock2", "stone");
    drill->OnTriggerEnter(C(mainSpot));
    drill->OnTriggerEnter(C(rock));
    StepSeconds(5);
    drill->OnTriggerEnter(C(second));
    drill->OnTriggerExit(C(rock));
    // The first contact began 5 s before the second, and the rock is left at that same moment.
    // Twelve more seconds would complete either countdown, though the second rock is still
    // touched, so both must have been cancelled.
    StepSeconds(12);
    EXPECT_FALSE(drill->finished());
}

// The button spins the bit and feeds the dust only together with rock contact; the dust
// grows by 0.1 a frame to just past 25 and shrinks by 0.3 a frame to just under 1.
TEST_F(DrillerAndCutterTest, TheDustGrowsWhileHeldOnTheRockAndShrinksWhenNeither) {
    drill->OnTriggerEnter(C(mainSpot));
    drill->DrillButtonPress();
    // Sets a known starting size, so the growth and the limits below can be given as plain
    // numbers.
    drillDust->startSize = 1.0f;
    EXPECT_TRUE(Playing(bit));
    Step(30);
    EXPECT_FLOAT_EQ(drillDust->startSize, 1.0f) << "held without contact: unchanged";
    drill->OnTriggerEnter(C(rock));
    Step(1);
    EXPECT_NEAR(drillDust->startSize, 1.1f, 1e-4f);
    // Without a limit, 400 frames at 0.1 would reach about 41. Growth stops once the size has
    // passed 25, so it ends at most one step above; 25.2 leaves room for rounding.
    Step(400);
    EXPECT_GT(drillDust->startSize, 25.0f);
    EXPECT_LT(drillDust->startSize, 25.2f);
    drill->OnTriggerExit(C(rock));
    Step(30);
    EXPECT_GT(drillDust->startSize, 25.0f) << "still held: unchanged";
    drill->DrillButtonRelease();
    EXPECT_FALSE(Playing(bit));
    const float held = drillDust->startSize;
    Step(1);
    EXPECT_NEAR(drillDust->startSize, held - 0.3f, 1e-4f);
    // Shrinking stops once the size is below 1. The last step starts from at least 1 and takes
    // 0.3, so the result cannot fall under 0.7; 0.69 allows for rounding.
    Step(200);
    EXPECT_LT(drillDust->startSize, 1.0f);
    EXPECT_GT(drillDust->startSize, 0.69f);
    // Takes away the active tag while button and contact are both given again, so the tag alone
    // must hold the dust still.
    driller->tag = "Untagged";
    const float before = drillDust->startSize;
    drill->DrillButtonPress();
    drill->OnTriggerEnter(C(rock));
    Step(10);
    EXPECT_FLOAT_EQ(drillDust->startSize, before) << "not the active vehicle: no dust rule";
}

// The dust and the disc keep their 60-frames-a-second pace per second at any frame rate.
TEST_F(DrillerAndCutterTest, TheDustAndTheDiscFollowTheClockNotTheFrames) {
    // Moves the Maincar tag by hand, so the cutter can be tested without playing through the
    // driller's work first.
    driller->tag = "Untagged";
    cutterMachine->tag = "Maincar";
    cut->OnTriggerEnter(C(mainSpot));
    cut->OnTriggerEnter(C(rock));
    cut->CutterButtonPress();
    glm::quat after[2];
    const float rates[2] = {30.0f, 144.0f};
    for (int i = 0; i < 2; ++i) {
        cutDust->startSize = 1.0f;
        disc->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
        // Both rates cover half a second: 15 frames at 30 and 72 frames at 144. Dust grows by 6 a
        // second, so 1 becomes 4 each time.
        Step(static_cast<int>(rates[i] / 2), 1.0f / rates[i]);
        EXPECT_NEAR(cutDust->startSize, 4.0f, 1e-3f) << rates[i] << " frames a second: 6 a second";
        after[i] = disc->transform()->localRotation();
    }
    // A quaternion and its negative are the same rotation, hence the absolute value. At 21 degrees
    // per sixtieth of a second both runs turn 630 degrees: 42 a frame at 30 and 8.75 a frame at
    // 144.
    EXPECT_NEAR(std::abs(glm::dot(after[0], after[1])), 1.0f, 1e-4f) << "the disc turned as far";
}

TEST_F(DrillerAndCutterTest, TheCutterSpinsItsDiscCutsTheRockIntoFallingPiecesAndHandsToTheDumper) {
    driller->tag = "Untagged";
    cutterMachine->tag = "Maincar";
    cut->OnTriggerEnter(C(mainSpot));
    ASSERT_TRUE(cutButton->activeSelf());
    cut->CutterButtonPress();
    const glm::quat before = disc->transform()->localRotation();
    Step();
    // Taking the inverse of the earlier rotation leaves just this frame's turn, measured in the
    // disc's own axes. An x of 1 in the axis below then means a positive turn about the disc's
    // local X.
    const float turned = glm::degrees(glm::angle(glm::inverse(before) * disc->transform()->localRotation()));
    EXPECT_NEAR(turned, 21.0f, 0.01f) << "20 degrees plus the time scale, without rock contact";
    EXPECT_NEAR(glm::axis(glm::inverse(before) * disc->transform()->localRotation()).x, 1.0f, 1e-4f);

    cut->OnTriggerEnter(C(rock));
    // Just over the ten seconds of unbroken contact that finish the work.
    StepSeconds(10.1);
    ASSERT_TRUE(cut->finished());
    // The whole rock disappears at the same moment the pieces are freed, so the one appears to
    // break into the others.
    EXPECT_FALSE(bigstone->activeSelf());
    for (Transform* piece : GameObject::Find("PickedStone")->transform()->children())
        EXPECT_FALSE(piece->gameObject()->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(Playing(driveDialogue));
    EXPECT_TRUE(cutterSpot->activeSelf());
    EXPECT_FALSE(cutButton->activeSelf());

    // Parking again after the work hands over: the cutter's spot is hidden, the dumper becomes the
    // active vehicle and its own spot is shown.
    cut->OnTriggerEnter(C(cutterSpot));
    EXPECT_EQ(cutterMachine->tag, "Untagged");
    EXPECT_EQ(dumper->tag, "Maincar");
    EXPECT_FALSE(cutterSpot->activeSelf());
    EXPECT_TRUE(dumperSpot->activeSelf());
}

// The tool's tip hangs from the arm's bodies: its relay hands the rock, and only the rock,
// to the machine's root.
TEST_F(DrillerAndCutterTest, TheTipRelaysRockContactsToTheMachine) {
    GameObject* tip = Create("DrillTip", driller->transform());
    auto* relay = tip->AddComponent<ContactRelay>();
    relay->target = driller;
    relay->tags = {"stone"};
    // Drilling needs the first park, so without this call the relayed rock contact would start
    // nothing and the test could not tell whether it had been relayed.
    drill->OnTriggerEnter(C(mainSpot));
    // Made visible because a parking contact hides its spot, as happens to the main one. If the
    // relay passed this contact on, the spot would vanish.
    GameObject* spot = Marker("OtherParking", true);
    relay->OnTriggerEnter(C(spot));
    EXPECT_TRUE(spot->activeSelf()) << "parking is the machine's, not the tip's";
    relay->OnTriggerEnter(C(rock));
    EXPECT_TRUE(drill->drilling());
    // The end of the contact must be relayed as well, or the machine would keep counting after its
    // tip had left the rock.
    relay->OnTriggerExit(C(rock));
    EXPECT_FALSE(drill->drilling());
}

} // namespace
} // namespace gb::test
