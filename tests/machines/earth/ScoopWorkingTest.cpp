// The excavator's bucket on a small fixture: fills that wear the heap down, emptying over
// the dumper or through the ray, stones picked and dropped, and the level's ending.
#include "state/SpineWorld.h"

#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "scripts/machines/earth/ScoopWorking.h"
#include "scripts/machines/earth/craneworking.h"
#include "scripts/state/GameCompleteScript.h"
#include "scripts/state/Gameconstant.h"

namespace gb::test {
namespace {

// Exercises the bucket by feeding contacts straight to its trigger handlers and by letting frames
// run for its ray, timers and ending. A fill or a picked stone sets a static flag, a tipped
// contact with the dumper clears it, and the second fill can use up the heap and reveal the
// level's end trigger. The tilt is a static of the crane component, so the tests set it themselves
// before each contact. Effects that take time are checked by stepping to either side of the
// expected moment.
class ScoopWorkingTest : public SpineWorld {
protected:
    void SetUp() override {
        SpineWorld::SetUp();
        Gameconstant::selectedlevel = 3;
        GameObject* excavator = Create("Scoopexcavator");
        excavator->tag = "Maincar";
        GameObject* bucket = Create("Bucket", excavator->transform());
        // Held 20 units above the heap and the dumper's top, which sit at the origin, and turned
        // so that its ray leads away from them. Otherwise a tipped bucket would empty through the
        // ray before the contact under test.
        bucket->transform()->setPosition({0, 20, 0});
        bucket->transform()->setLocalRotation(Transform::EulerToQuat({-90, 0, 0}));   // mouth up: the ray meets nothing
        pour = Create("Pouring", bucket->transform());
        pour->SetActive(false);
        load = Create("SandLoad", bucket->transform());
        load->AddComponent<MeshRenderer>();
        load->SetActive(false);
        stone = Create("BucketStone", bucket->transform());
        // Three different factors, so a dropped stone with a wrong or default scale cannot pass
        // the comparison.
        stone->transform()->setLocalScale({0.8f, 0.6f, 0.7f});
        stone->SetActive(false);
        scoop = bucket->AddComponent<ScoopWorking>();
        scoop->scoop = bucket;
        scoop->scoopice = load;
        scoop->scoopstone = stone;
        completeTrigger = Panel("levelThreeCompleteTrigger");
        scoop->levelThreeCompleteTrigger = completeTrigger;
        scoop->holeTwo = Panel("holeTwo");
        scoop->planeTwo = Create("planeTwo");
        scoop->cutsceneCamera = Panel("cutsceneCamera");
        scoop->dialog_cmplt = complete = Panel("complete");
        scoop->sound_GP = Create("Game play Sound");
        GameObject* results = Create("Results");
        failPanel = Panel("fail");
        results->AddComponent<GameCompleteScript>()->levelfail = failPanel;
        scoop->gamecond = results->GetComponent<GameCompleteScript>();
        heap = Tagged("Heap", "sanddheri");
        // The thickness is chosen so that steps of 0.05 end well inside the tested band: 1.025
        // falls to 0.975 at the first fill, and 18 more steps give 0.075, clear of both 0.1 and
        // 0.05.
        heap->transform()->setLocalScale({8, 8, 1.025f});
        dumperTop = Tagged("DumperTop", "dumperuppercollider");
        Step();
    }

    // Gives each object a collider, because the handlers take a collider and C() would have none
    // to return.
    GameObject* Tagged(const std::string& name, const std::string& tag) {
        GameObject* g = Create(name);
        g->tag = tag;
        g->AddComponent<BoxCollider>();
        return g;
    }
    Collider* C(GameObject* g) { return g->GetComponent<Collider>(); }
    // One physics step of contact, with the bucket held up or tipped.
    void Stay(GameObject* other, bool tipped = false, int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            // Set again for each contact, since emptying the bucket can clear the tilt and later
            // steps would then run with the wrong one.
            craneworking::ScoopNow = tipped;
            scoop->OnTriggerStay(C(other));
        }
    }
    float HeapZ() { return heap->transform()->localScale().z; }

    ScoopWorking* scoop = nullptr;
    GameObject *pour = nullptr, *load = nullptr, *stone = nullptr, *heap = nullptr, *dumperTop = nullptr;
    GameObject *completeTrigger = nullptr, *complete = nullptr, *failPanel = nullptr;
};

TEST_F(ScoopWorkingTest, TheFirstFillWearsTheHeapDownAndTheSecondTakesTheRestAndShowsTheTrigger) {
    Stay(heap, true);
    EXPECT_FALSE(ScoopWorking::icepicked) << "a tipped bucket takes nothing";
    Stay(heap);
    EXPECT_EQ(ScoopWorking::icecount, 1);
    EXPECT_TRUE(load->activeSelf());
    EXPECT_EQ(load->transform()->localScale(), glm::vec3(1.5f));
    EXPECT_FLOAT_EQ(HeapZ(), 0.975f);
    EXPECT_FLOAT_EQ(heap->transform()->localScale().y, 7.99f);
    // Forty contacts at 0.05 would remove 2.0, far more than the heap has, so this proves that the
    // wear stops by itself and that contact with a full bucket is not counted as a fill.
    Stay(heap, false, 40);
    EXPECT_EQ(ScoopWorking::icecount, 1) << "leaving and coming back with the same load is no new fill";
    EXPECT_LT(HeapZ(), 0.1f);
    EXPECT_GE(HeapZ(), 0.05f) << "worn down to the second fill's threshold, not past it";
    EXPECT_TRUE(heap->activeSelf());
    EXPECT_FALSE(completeTrigger->activeSelf());

    Stay(dumperTop, true);   // emptied over the dumper
    EXPECT_FALSE(ScoopWorking::icepicked);
    EXPECT_TRUE(pour->activeSelf());
    Stay(heap);
    EXPECT_EQ(ScoopWorking::icecount, 2);
    EXPECT_FALSE(heap->activeSelf());
    EXPECT_TRUE(completeTrigger->activeSelf());
}

TEST_F(ScoopWorkingTest, ASecondFillOnAHeapBelowItsThresholdLeavesItAndTheTriggerAlone) {
    // 0.04 lies under the 0.05 at which the second fill still uses up the heap. The fill is
    // counted all the same, but the heap stays and the end trigger is not shown.
    heap->transform()->setLocalScale({8, 8, 0.04f});
    Stay(heap);
    Stay(dumperTop, true);
    Stay(heap);
    EXPECT_EQ(ScoopWorking::icecount, 2);
    EXPECT_TRUE(heap->activeSelf());
    EXPECT_FALSE(completeTrigger->activeSelf());
}

// An emptied load shrinks once a second after the tip, is hidden a second later, and the
// pouring effect a second after that.
TEST_F(ScoopWorkingTest, EmptyingOverTheDumperShrinksHidesTheLoadThenStopsThePour) {
    Stay(heap);
    Stay(dumperTop, true);
    // Times since the tip run 0.9 s with the load at full size, 1.1 s shrunk, 2.1 s hidden with
    // the pour still on, and 3.1 s with the pour off. Each check sits 0.1 s from a change, so
    // frame rounding does not matter.
    StepSeconds(0.9);
    EXPECT_EQ(load->transform()->localScale(), glm::vec3(1.5f));
    StepSeconds(0.2);
    EXPECT_EQ(load->transform()->localScale(), glm::vec3(0.5f));
    EXPECT_TRUE(load->activeSelf());
    StepSeconds(1.0);
    EXPECT_FALSE(load->activeSelf());
    EXPECT_TRUE(pour->activeSelf());
    StepSeconds(1.0);
    EXPECT_FALSE(pour->activeSelf());
}

// The ray has no length: a tipped bucket whose ray meets anything empties at once; with
// nothing in its path it keeps the load.
TEST_F(ScoopWorkingTest, ATippedBucketEmptiesWhereverItsRayMeetsACollider) {
    Stay(heap);
    // Set directly and without a contact, so nothing but the ray can empty the bucket in this
    // test.
    craneworking::ScoopNow = true;
    Step(3);
    EXPECT_TRUE(ScoopWorking::icepicked) << "pointing at the sky";
    GameObject* ground = Create("FarGround");
    // The bucket points straight up from a height of 20, so this slab crosses its ray 480 units
    // away.
    ground->transform()->setPosition({0, 500, 0});
    ground->AddComponent<BoxCollider>()->size = {50, 1, 50};
    Step();
    EXPECT_FALSE(ScoopWorking::icepicked);
    EXPECT_FALSE(craneworking::ScoopNow);
    EXPECT_TRUE(pour->activeSelf());
}

TEST_F(ScoopWorkingTest, AStoneIsPickedHeldUpAndDroppedOverTheDumperAsTheTemplate) {
    GameObject* loose = Tagged("Loose", "DropedStone");
    Stay(loose, true);
    EXPECT_FALSE(ScoopWorking::stonepicked);
    Stay(loose);
    EXPECT_TRUE(ScoopWorking::stonepicked);
    EXPECT_FALSE(loose->activeSelf());
    EXPECT_TRUE(stone->activeSelf());
    Stay(dumperTop, true);
    EXPECT_FALSE(ScoopWorking::stonepicked);
    EXPECT_FALSE(stone->activeSelf());
    // An assertion that stops the test, because the checks after it go through this reference.
    ASSERT_TRUE(scoop->dropedStone);
    EXPECT_EQ(scoop->dropedStone->tag, "dropstone") << "the dumper counts it";
    EXPECT_EQ(scoop->dropedStone->transform()->position(), stone->transform()->position());
    // The template hangs under the bucket, so its world scale is compared. The bucket and the
    // excavator are unscaled, which makes the expected value 0.8, 0.6, 0.7.
    EXPECT_EQ(scoop->dropedStone->transform()->localScale(), stone->transform()->lossyScale());
}

// Entering "destination" twice plays the ending once.
TEST_F(ScoopWorkingTest, TheDestinationPlaysTheCutsceneOnceThenCompletesTheLevel) {
    Prefs::SetInt("levelno", 3);
    GameObject* destination = Create("destination");
    destination->AddComponent<BoxCollider>()->isTrigger = true;
    scoop->OnTriggerEnter(C(destination));
    scoop->OnTriggerEnter(C(destination));
    EXPECT_TRUE(ScoopWorking::EndingStarted());
    StepSeconds(1.1);
    EXPECT_TRUE(GameObject::Find("holeTwo") != nullptr);
    EXPECT_FALSE(scoop->planeTwo->activeSelf());
    EXPECT_TRUE(scoop->cutsceneCamera->activeSelf());
    EXPECT_FALSE(load->GetComponent<MeshRenderer>()->enabled());
    // Brings the time since the first entry to 13.6 s, beyond the cutscene and the wait before the
    // completion panel.
    StepSeconds(5.0 + 7.5);
    EXPECT_TRUE(complete->activeSelf());
    EXPECT_EQ(Prefs::GetInt("levelno"), 4);
    // The report names level 3, the level just played, although the stored number has moved on to
    // 4. A count of exactly one shows that the second entry did not report or show an advert
    // again.
    EXPECT_EQ(std::count(analytics->texts.begin(), analytics->texts.end(), "Level Progression:Level 3 Successful:0"), 1);
    EXPECT_EQ(std::count(ads->calls.begin(), ads->calls.end(), "interstitial 3"), 1);
}

TEST_F(ScoopWorkingTest, WaterFailsTheLevelAndParkingMarkersAreRemoved) {
    GameObject* marker = Tagged("Marker", "parking");
    scoop->OnTriggerEnter(C(marker));
    // The tag goes at once, before the object itself is checked as gone a frame later, so a
    // further contact in the same frame no longer meets a parking marker.
    EXPECT_EQ(marker->tag, "Untagged");
    Step();
    EXPECT_EQ(GameObject::Find("Marker"), nullptr);
    EXPECT_FALSE(failPanel->activeSelf());
    scoop->OnTriggerEnter(C(Tagged("Pond", "water")));
    EXPECT_TRUE(failPanel->activeSelf());
}

} // namespace
} // namespace gb::test
