/*
 * Carries one ice load from pick-up to drop spot as a small state machine spread over the physics
 * callbacks. A park contact sets mainparked, which allows a collision with the ice to pick it up;
 * the next park trigger then drops it and raises counter. Update sees the count and completes the
 * task on its next run.
 */
#include "scripts/machines/earth/loaderTruckworking.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "scripts/GameKeys.h"
#include "scripts/Show.h"
#include "scripts/machines/MachineTools.h"
#include "scripts/state/GameCompleteScript.h"
#include "scripts/state/TimedNotice.h"

namespace gb {
GB_DEFINE_COMPONENT(loaderTruckworking)

void loaderTruckworking::describe(TypeInfo<loaderTruckworking>& t) {
    t.field("mainparking", &loaderTruckworking::mainparking, "found by name when the scene starts");
    t.field("loaderparking", &loaderTruckworking::loaderparking, "found by name when the scene starts");
    t.field("parkedice1parking", &loaderTruckworking::parkedice1parking, "found by name when the scene starts");
    t.field("parkedice2parking", &loaderTruckworking::parkedice2parking, "found by name when the scene starts");
    t.field("loaderice", &loaderTruckworking::loaderice, "the ice load drawn in the bucket");
    t.field("parkedice1", &loaderTruckworking::parkedice1, "the load as left at the drop spot");
    t.field("parkedice2", &loaderTruckworking::parkedice2, "a second placed load (not used)");
    t.field("gamecond", &loaderTruckworking::gamecond);
    t.field("notice", &loaderTruckworking::notice, "the HUD's notice line");
    t.field("noticeSeconds", &loaderTruckworking::noticeSeconds).range(0.0, 30.0).unit("s");
}

void loaderTruckworking::Start() {
    mainparking = GameObject::Find(keys::name::MainParking);
    loaderparking = GameObject::Find(keys::name::LoaderParking);
    parkedice1parking = GameObject::Find(keys::name::IceDrop1Parking);
    parkedice2parking = GameObject::Find(keys::name::IceDrop2Parking);
}

void loaderTruckworking::OnCollisionEnter(const Collision& c) {
    GameObject* other = c.gameObject;
    if (!other) return;
    // A solid park contact unlocks the pick-up too, but unlike the trigger it hides no spot and
    // shows no notice.
    if (other->CompareTag(keys::tag::Park)) mainparked = true;
    // With a load aboard, further ice is ignored until drop clears icepicked.
    if (!other->CompareTag(keys::tag::LoaderIce) || icepicked) return;
    if (!mainparked) return say(kParkFirstLine);
    pick(other);
}

void loaderTruckworking::say(const char* line) const {
    if (notice) TimedNotice::Say(notice.get(), line, noticeSeconds);
}

void loaderTruckworking::pick(GameObject* load) {
    load->SetActive(false);
    show(loaderice, true);
    icepicked = true;
    tools::ShowSpot(parkedice1parking.get(), true);
    say(kCarryLine);
}

void loaderTruckworking::OnTriggerEnter(Collider* other) {
    GameObject* o = other ? other->gameObject() : nullptr;
    // The task is over: a later entry changes nothing (the completion ran once).
    if (!o || !o->CompareTag(keys::tag::Park) || loadingdone) return;
    // Tested before the flag is set, so the hint to take the load comes at most once.
    if (!mainparked) say(kTakeLine);
    mainparked = true;
    show(mainparking, false);
    o->SetActive(false);
    // Whichever park spot is entered with a load aboard counts as the delivery; it is not compared
    // with parkedice1parking.
    if (icepicked) drop();
}

void loaderTruckworking::drop() {
    show(parkedice1parking, false);
    Log::Debug("ice load left at the drop spot");
    // The placed load copies the bucket load's position and rotation, so it appears where the load
    // was carried. If either object is unset the placing is skipped, yet the delivery still
    // counts.
    if (parkedice1 && loaderice) {
        parkedice1->SetActive(true);
        parkedice1->transform()->setPosition(loaderice->transform()->position());
        parkedice1->transform()->setRotation(loaderice->transform()->rotation());
    }
    show(loaderice, false);
    icepicked = false;
    ++counter;
    say(kDeliveredLine);
}

void loaderTruckworking::Update() {
    // One delivery is enough, and done keeps later frames from completing the task again.
    if (counter >= 1 && !done) complete();
}

void loaderTruckworking::complete() {
    done = true;
    tools::ShowSpot(loaderparking.get(), true);
    // From here on the park trigger is ignored, so the spot shown just above does not hide when it
    // is entered.
    loadingdone = true;
    if (gamecond) gamecond->LevelComp();
}

} // namespace gb
