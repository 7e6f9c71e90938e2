/*
 * Moves sand and stones through an excavator bucket and ends the level. Trigger contacts that last
 * fill the bucket or empty it over the dumper, while Update empties it when the bucket's ray meets
 * something; both paths test and clear the same static load flags, so a load is released by
 * whichever comes first. Emptying then runs as a chain of coroutines that shrinks the drawn load
 * and switches the pouring effect off. Trigger entries handle the rest: the ending cut-scene,
 * failure in water and parking in a site task. Start must clear the statics before any load is
 * taken.
 */
#include "scripts/machines/earth/ScoopWorking.h"

#include "platform/anim/CameraFade.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "scripts/GameKeys.h"
#include "scripts/Show.h"
#include "scripts/machines/earth/craneworking.h"
#include "scripts/state/GameCompleteScript.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/LevelEnding.h"
#include "scripts/state/LevelOutcome.h"

#include <string>

namespace gb {
namespace {

// The heap wears down by the fill that touches it: the first fill a little on every
// physics step, the second and third take what is left in one go.
void shrinkHeap(GameObject* heap, int fill, const Ref<GameObject>& completeTrigger) {
    // The fill number picks the branch and the heap's z scale decides whether it still applies. A
    // heap at z 0.12 drops to 0.07 in the first fill and stops there, being under 0.1. The second
    // fill accepts 0.07, hides the heap and leaves z at -0.43, which fails the third fill's test
    // of -0.04. From the fourth fill on, no branch matches and the heap keeps its size.
    Transform* t = heap->transform();
    const glm::vec3 s = t->localScale();
    if (fill == 1 && s.z >= 0.1f) {
        t->setLocalScale({s.x, s.y - 0.01f, s.z - 0.05f});
    } else if (fill == 2 && s.z >= 0.05f) {
        show(completeTrigger);
        heap->SetActive(false);
        t->setLocalScale({s.x, s.y - 0.33f, s.z - 0.5f});
    } else if (fill == 3 && s.z >= -0.04f) {
        heap->SetActive(false);
        t->setLocalScale({s.x, s.y - 0.33f, s.z - 0.5f});
    }
}

} // namespace

GB_DEFINE_COMPONENT(ScoopWorking)

void ScoopWorking::describe(TypeInfo<ScoopWorking>& t) {
    t.field("scoop", &ScoopWorking::scoop, "bucket: ray origin and direction; first child the pouring effect");
    t.field("scoopice", &ScoopWorking::scoopice, "sand load in the bucket");
    t.field("scoopstone", &ScoopWorking::scoopstone, "stone in the bucket");
    t.field("dropedStone", &ScoopWorking::dropedStone, "last dropped stone (set by the code)");
    t.field("levelThreeCompleteTrigger", &ScoopWorking::levelThreeCompleteTrigger, "shown by the second fill");
    t.field("holeTwo", &ScoopWorking::holeTwo, "shown by the cut-scene");
    t.field("holeThree", &ScoopWorking::holeThree, "shown by the cut-scene");
    t.field("planeTwo", &ScoopWorking::planeTwo, "hidden by the cut-scene");
    t.field("planeThree", &ScoopWorking::planeThree, "hidden by the cut-scene");
    t.field("cutsceneCamera", &ScoopWorking::cutsceneCamera, "shown by the cut-scene");
    t.field("dialog_cmplt", &ScoopWorking::dialog_cmplt, "level-complete panel");
    t.field("sound_GP", &ScoopWorking::sound_GP, "gameplay sound object");
    t.field("gamecond", &ScoopWorking::gamecond, "outcome handler");
    t.field("distance", &ScoopWorking::distance, "scales the ray direction; the ray is unlimited").range(0, 100);
    t.field("ExcavatorParked", &ScoopWorking::ExcavatorParked, "parked on MainParking in a site task");
    t.method("InvokeLevelComplete", &ScoopWorking::InvokeLevelComplete);
}

// Statics outlive a scene, so the counter has to go back to zero: a count left at 3 would make the
// next fill number 4, which shrinkHeap ignores. Each instance runs this from Start, so a bucket
// component started in mid-level would also wipe the load held at that moment.
void ScoopWorking::ResetStatics() {
    icepicked = stonepicked = false;
    icecount = 0;
    endingStarted = false;
}

void ScoopWorking::Start() { ResetStatics(); }

// The effect is found by position, so it has to stay the first child of scoop. The result is null
// when scoop is unset or has no children, and callers test for that.
GameObject* ScoopWorking::pouring() const {
    return scoop && scoop->transform()->childCount() > 0 ? scoop->transform()->GetChild(0)->gameObject() : nullptr;
}

void ScoopWorking::OnTriggerStay(Collider* other) {
    GameObject* o = other ? other->gameObject() : nullptr;
    if (!o) return;
    Log::Debug("scoop touches " + o->tag + ", tipped " + std::to_string(craneworking::ScoopNow));
    // One reading serves the fill and both dumper tests, so sand and a stone held together are
    // both released in the same call.
    const bool tipped = craneworking::ScoopNow;
    if (o->CompareTag(keys::tag::SandHeap) && !tipped) fill(o);
    const bool overDumper = o->CompareTag(keys::tag::DumperUpperCollider);
    if (overDumper && icepicked && tipped) {
        // Cleared before the pour starts, because this callback repeats while the contact lasts
        // and would otherwise start a new pour each time.
        icepicked = false;
        startEmptying();
    }
    if (overDumper && stonepicked && tipped) dropStone();
    if (o->CompareTag(keys::tag::DroppedStone) && !stonepicked && !craneworking::ScoopNow) pickStone(o);
}

void ScoopWorking::fill(GameObject* heap) {
    // Contact with the heap calls this again and again. Only the first call of a load raises the
    // count; the later ones find icepicked set and just go on wearing the heap down under the same
    // fill number.
    if (!icepicked) {
        ++icecount;
        icepicked = true;
    }
    if (scoopice) {
        scoopice->SetActive(true);
        scoopice->transform()->setLocalScale(glm::vec3(kLoadScale));
    }
    shrinkHeap(heap, icecount, levelThreeCompleteTrigger);
}

void ScoopWorking::pickStone(GameObject* stone) {
    show(scoopstone);
    stone->SetActive(false);
    stonepicked = true;
    craneworking::ScoopNow = false;
}

// Empties a tipped bucket wherever its ray hits, without looking at what was hit. Pouring sand
// clears ScoopNow, and the stone test reads it afresh, so with both loads aboard the sand goes
// first and the stone has to wait until ScoopNow is published as true again.
void ScoopWorking::Update() {
    if (!scoop) return;
    const Transform* t = scoop->transform();
    if (!Physics::Raycast(t->position(), t->forward() * distance)) return;
    if (craneworking::ScoopNow && icepicked) {
        craneworking::ScoopNow = false;
        icepicked = false;
        startEmptying();
    }
    if (craneworking::ScoopNow && stonepicked) dropStone();
}

void ScoopWorking::startEmptying() {
    if (GameObject* p = pouring()) p->SetActive(true);
    StartCoroutine(DelayCall(scoopice));
}

// The flag is cleared first, so one pick gives one drop even if a later step returns early.
// Without scoopstone the new stone keeps the place and size its template gives it.
void ScoopWorking::dropStone() {
    stonepicked = false;
    GameObject* stone = Instantiate(Resources::Load(kStoneTemplate));
    dropedStone = stone;
    if (!scoopstone) return;
    scoopstone->SetActive(false);
    if (!stone) return;
    stone->transform()->setPosition(scoopstone->transform()->position());
    // The drawn stone's world scale becomes the new stone's local scale, which gives the same size
    // as long as the new stone has no scaled parent.
    stone->transform()->setLocalScale(scoopstone->transform()->lossyScale());
}

// Leaves the load at full size for one second of pouring before the shrinking begins.
Routine ScoopWorking::DelayCall(Ref<GameObject> temp) {
    co_await WaitSeconds(1.0f);
    StartCoroutine(StopParticles(temp));
}

// One shrink per frame while the load is drawn larger than half a unit; then the load and,
// a second later, the pouring effect go.
Routine ScoopWorking::StopParticles(Ref<GameObject> temp) {
    co_await NextFrame();
    // Each shrinking step hands over to a fresh coroutine and then returns, so only the last one
    // reaches the hiding below. Under a parent of scale 1, a load of 1.5 shrinks once to 0.5,
    // which is no longer above the limit; the load hides a second later and the effect stops a
    // second after that. An unset load goes straight to the end.
    if (temp && temp->transform()->lossyScale().y > 0.5f) {
        temp->transform()->setLocalScale(temp->transform()->localScale() - glm::vec3(1.0f));
        StartCoroutine(StopParticles(temp));
        co_await WaitSeconds(2.0f);
        co_return;
    }
    co_await WaitSeconds(1.0f);
    show(scoopice, false);
    co_await WaitSeconds(1.0f);
    if (GameObject* p = pouring()) p->SetActive(false);
}

void ScoopWorking::OnTriggerEnter(Collider* other) {
    GameObject* o = other ? other->gameObject() : nullptr;
    if (!o) return;
    // The flag is static because the bucket and the excavator's root each carry this component,
    // and either may enter first.
    if (o->name == keys::name::Destination && !endingStarted) {
        endingStarted = true;
        StartCoroutine(ShowCutscene());
    }
    if (o->CompareTag(keys::tag::Water) && gamecond) {
        LevelEnding::Because("The excavator's bucket went into the water");
        gamecond->LevelFail();
    }
    if (o->CompareTag(keys::tag::Parking)) {
        // Without its tag the spot no longer matches when another collider of the machine enters
        // it, and the park test below skips it too.
        o->tag = keys::tag::Untagged;
        Destroy(o);
    }
    if (o->CompareTag(keys::tag::Park)) parkOnMain(o);
}

// Every collider of the machine enters the spot: the first entry of the active excavator
// ends the task. Story levels keep their own ending ("destination").
void ScoopWorking::parkOnMain(GameObject* park) {
    if (!Gameconstant::siteTask || ExcavatorParked || !CompareTag(keys::tag::ActiveVehicle)) return;
    // The tag may sit on a child of the named spot, so the name is accepted on the object itself
    // or on its direct parent, and no higher.
    const Transform* marker = park->transform()->parent();
    const bool onMain = park->name == keys::name::MainParking ||
                        (marker && marker->gameObject()->name == keys::name::MainParking);
    if (!onMain) return;
    // Set before LevelComp, so further colliders entering the spot are turned away by the test at
    // the top.
    ExcavatorParked = true;
    Log::Debug("excavator parked");
    if (gamecond) gamecond->LevelComp();
}

// The holes, planes and camera are swapped one second after the entry, in the same step as the
// second fade. The success sequence is due five seconds later, about six seconds after the bucket
// or machine reached the destination.
Routine ScoopWorking::ShowCutscene() {
    CameraFade::Add();
    CameraFade::To(1.4f, 5.0f);
    co_await WaitSeconds(1.0f);
    CameraFade::Add();
    CameraFade::To(0.0f, 5.0f);
    show(holeTwo);
    show(holeThree);
    show(planeTwo, false);
    show(planeThree, false);
    show(cutsceneCamera);
    // Only the renderer is switched off; the load object itself stays active.
    if (MeshRenderer* r = scoopice ? scoopice->GetComponent<MeshRenderer>() : nullptr) r->setEnabled(false);
    // The method is named by a string that matches its entry in describe, so a rename has to
    // change both.
    Invoke("InvokeLevelComplete", 5.0f);
}

void ScoopWorking::InvokeLevelComplete() { StartCoroutine(Complete()); }

Routine ScoopWorking::Complete() {
    // onceLevelThree is passed by address, so the flag belongs to the component and keeps its
    // value from one run to the next.
    return LevelOutcome::Run(LevelOutcome::Of("ScoopWorking.Complete"), {dialog_cmplt, sound_GP, {}, &onceLevelThree});
}

} // namespace gb
