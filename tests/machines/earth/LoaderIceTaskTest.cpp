// The loader's ice task: park, take up the ice load, leave it at the drop spot; complete once.
#include "TestWorld.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"
#include "scripts/driving/SoundManager.h"
#include "scripts/machines/earth/loaderTruckworking.h"
#include "scripts/state/GameCompleteScript.h"

namespace gb::test {
namespace {

// Fixture for the loader's ice task. It builds the markers, ice objects, results panel and notice
// line that the task refers to, then hands contacts straight to the task through Touch and Enter,
// with no physics involved. Frames run only where a test calls Step, so a test can tell what a
// contact does at once from what the task does in its next frame.
class LoaderIceTask : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        mainParking = Create("MainParking");
        mainSpot = Spot(mainParking);
        // Only the spot is hidden here, not its marker. The marker stays active, so showing the
        // spot is enough to bring it into play.
        dropSpot = Spot(Create("iceloaderdrop1parking"));
        dropSpot->SetActive(false);
        finalSpot = Spot(Create("loaderparking"));
        finalSpot->SetActive(false);
        loaderRoot = Create("loader");
        bucketIce = Create("LoaderIce", loaderRoot->transform());
        // An odd position on purpose: PlacedIce is never moved by the fixture, so finding it at
        // (3, 1, 4) after the delivery shows that it was put where the bucket ice was.
        bucketIce->transform()->setPosition({3, 1, 4});
        bucketIce->SetActive(false);
        placedIce = Create("PlacedIce");
        placedIce->SetActive(false);
        iceLoad = Create("IceLoad");
        iceLoad->tag = "iceforloader";

        GameObject* sounds = Create("SoundManager");
        effects = sounds->AddComponent<AudioSource>();
        SoundManager* sound = sounds->AddComponent<SoundManager>();
        // The sound goes through this source, so its one-shot count tells how often the completion
        // clip was played.
        sound->source = effects;
        sound->gamecompleteclip = AudioClip::Get("level_complete");
        results = Create("results")->AddComponent<GameCompleteScript>();
        results->levelcomp = completePanel = Create("complete panel");
        results->sound1 = sound;
        completePanel->SetActive(false);

        task = loaderRoot->AddComponent<loaderTruckworking>();
        task->loaderice = bucketIce;
        task->parkedice1 = placedIce;
        task->gamecond = results;
        notice = Create("notice")->AddComponent<Text>();
        task->notice = notice;
        // The first frame runs only after every reference above is set, so the task never starts
        // half wired.
        Step();
    }
    // Returns the spot, not the marker. A test that needs the marker goes through the spot's
    // parent, as the delivery test does.
    static GameObject* Spot(GameObject* parking) {
        GameObject* spot = parking->scene()->CreateGameObject("Spot", parking->transform());
        spot->tag = "park";
        spot->AddComponent<BoxCollider>()->isTrigger = true;
        return spot;
    }
    // Only gameObject is filled in, so the task can recognise a contact by that object alone; the
    // rest of the Collision keeps its defaults.
    void Touch(GameObject* other) {
        Collision c;
        c.gameObject = other;
        task->OnCollisionEnter(c);
    }
    void Enter(GameObject* spot) { task->OnTriggerEnter(spot->GetComponent<BoxCollider>()); }

    // These nine pointers have no initial value. SetUp must assign each one before a test reads
    // it.
    GameObject *mainParking, *mainSpot, *dropSpot, *finalSpot, *loaderRoot, *bucketIce, *placedIce, *iceLoad, *completePanel;
    AudioSource* effects = nullptr;
    GameCompleteScript* results = nullptr;
    loaderTruckworking* task = nullptr;
    Text* notice = nullptr;
};

// No key takes or drops the ice, so the notice line says at each step what the loader must do.
TEST_F(LoaderIceTask, EachStepSaysWhatToDoNext) {
    Touch(iceLoad);
    EXPECT_EQ(notice->text, loaderTruckworking::kParkFirstLine) << "pushing the load before parking";
    Enter(mainSpot);
    EXPECT_EQ(notice->text, loaderTruckworking::kTakeLine);
    Touch(iceLoad);
    EXPECT_EQ(notice->text, loaderTruckworking::kCarryLine);
    // Checks the wording itself. The comparison above would still pass if the constant were
    // changed to some other text.
    EXPECT_NE(notice->text.find("ICE IN THE BUCKET: DRIVE TO THE BLUE SPOT"), std::string::npos);
    Enter(dropSpot);
    EXPECT_EQ(notice->text, loaderTruckworking::kDeliveredLine);
}

// Walks the load through three states: not parked, parked with empty bucket, and carrying. Only
// the middle one accepts a load.
TEST_F(LoaderIceTask, TheLoadIsTakenOnlyAfterTheFirstParkingAndOnlyOnce) {
    Touch(iceLoad);
    EXPECT_TRUE(iceLoad->activeSelf()) << "not parked yet";
    EXPECT_FALSE(task->Carrying());

    Enter(mainSpot);
    EXPECT_TRUE(task->Parked());
    EXPECT_FALSE(mainParking->activeSelf()) << "the whole marker hides";
    EXPECT_FALSE(dropSpot->activeSelf()) << "an entry without a load changes nothing else";
    // Gives the task a frame in which a wrong completion would show, because completion happens in
    // a frame and not in the contact.
    Step();
    EXPECT_FALSE(completePanel->activeSelf());

    Touch(iceLoad);
    EXPECT_FALSE(iceLoad->activeSelf());
    EXPECT_TRUE(bucketIce->activeSelf());
    EXPECT_TRUE(dropSpot->activeSelf());
    // The second load has the same tag as the first, so only the carrying state can be the reason
    // it is left alone.
    GameObject* second = Create("second load");
    second->tag = "iceforloader";
    Touch(second);
    EXPECT_TRUE(second->activeSelf()) << "carrying: a second load is ignored";
}

// A "park" contact (a solid marker) counts as the first parking too.
TEST_F(LoaderIceTask, AParkContactCountsAsParking) {
    GameObject* marker = Create("solid marker");
    marker->tag = "park";
    Touch(marker);
    Touch(iceLoad);
    EXPECT_TRUE(task->Carrying());
}

// Delivered, the task completes at the next frame and shows the loader's spot; the panel
// shows and its clip plays once: a later "park" entry, the loader's own spot included,
// changes nothing.
TEST_F(LoaderIceTask, TheDeliveryCompletesTheTaskOnceAndLaterParkingChangesNothing) {
    Enter(mainSpot);
    Touch(iceLoad);
    Enter(dropSpot);
    EXPECT_FALSE(dropSpot->transform()->parent()->gameObject()->activeSelf());
    EXPECT_TRUE(placedIce->activeSelf());
    EXPECT_EQ(placedIce->transform()->position(), glm::vec3(3, 1, 4));
    EXPECT_FALSE(bucketIce->activeSelf());
    EXPECT_EQ(task->Delivered(), 1);
    // The delivery is already counted but the panel is still hidden: the entry records it, and the
    // next Step completes the task.
    EXPECT_FALSE(completePanel->activeSelf());
    Step();
    EXPECT_TRUE(completePanel->activeSelf());
    EXPECT_TRUE(finalSpot->activeSelf());
    EXPECT_EQ(effects->oneShotCount(), 1);
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 1);

    // Hidden by hand so that a second completion would be seen. If the panel were left open,
    // showing it again would look the same as doing nothing.
    completePanel->SetActive(false);
    Enter(finalSpot);
    Step(3);
    EXPECT_FALSE(completePanel->activeSelf());
    EXPECT_EQ(effects->oneShotCount(), 1);
    EXPECT_TRUE(finalSpot->activeSelf());
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 1);
}

} // namespace
} // namespace gb::test
