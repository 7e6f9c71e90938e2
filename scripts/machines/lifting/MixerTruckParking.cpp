/*
 * Runs a level's two truck stops from trigger zones that share one static progress state. The
 * first entry of the active vehicle starts the filling stop, which holds the truck and schedules
 * ReturnControls to let it go; a later entry starts the unloading stop, which holds the truck
 * again, moves the camera and starts the ending coroutine, and that one starts the level's
 * completion. The stop is chosen by once, count and final, not by the zone entered, so the
 * progress must be reset once per scene, by the first zone to wake.
 */
#include "scripts/machines/lifting/MixerTruckParking.h"

#include "platform/anim/CameraFade.h"
#include "platform/cameras/FollowCamera.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "scripts/GameKeys.h"
#include "scripts/Show.h"
#include "scripts/driving/CarController.h"
#include "scripts/driving/LookAt.h"
#include "scripts/state/LevelOutcome.h"
#include "scripts/state/GoalCounter.h"
#include "scripts/state/TimedNotice.h"

#include <string>

namespace gb {

bool MixerTruckParking::once = false;
bool MixerTruckParking::final = true;
int MixerTruckParking::count = 0;
bool MixerTruckParking::pouring = false;
Ref<GameObject> MixerTruckParking::stateOwner;

GB_DEFINE_COMPONENT(MixerTruckParking)

void MixerTruckParking::describe(TypeInfo<MixerTruckParking>& t) {
    t.field("sound_GP", &MixerTruckParking::sound_GP, "gameplay sound object");
    t.field("dialog_cmplt", &MixerTruckParking::dialog_cmplt, "level-complete panel");
    t.field("parkingPosition", &MixerTruckParking::parkingPosition, "truck's place at the filling stop");
    t.field("parkingPositionTwo", &MixerTruckParking::parkingPositionTwo, "truck's place at the unloading stop");
    t.field("mixerTruck", &MixerTruckParking::mixerTruck);
    t.field("mixerArrow", &MixerTruckParking::mixerArrow, "guidance arrow");
    t.field("finalParking", &MixerTruckParking::finalParking, "hidden until the filling is done");
    t.field("mixerTruckControls", &MixerTruckParking::mixerTruckControls, "driving controls");
    t.field("mixtureParticles", &MixerTruckParking::mixtureParticles, "shown while filling");
    t.field("finalMixtureParticles", &MixerTruckParking::finalMixtureParticles, "shown while unloading");
    t.field("hidePillars", &MixerTruckParking::hidePillars, "hidden at the ending");
    t.field("showCutscene", &MixerTruckParking::showCutscene, "shown at the ending");
    t.field("notice", &MixerTruckParking::notice, "says what each stop does");
    t.field("endingView", &MixerTruckParking::endingView, "the camera watches the pour from behind it");
    t.method("fadein", &MixerTruckParking::fadein);
    t.method("fadeout", &MixerTruckParking::fadeout);
    t.method("ReturnControls", &MixerTruckParking::ReturnControls);
}

namespace {

void setKinematic(const Ref<GameObject>& truck, bool value) {
    // A missing truck, or one without a Rigidbody, is passed over.
    Rigidbody* body = truck ? truck->GetComponent<Rigidbody>() : nullptr;
    if (body) body->isKinematic = value;
}

} // namespace

void MixerTruckParking::ResetStatics() {
    once = false;
    final = true;
    count = 0;
    pouring = false;
    stateOwner = nullptr;
}

void MixerTruckParking::Awake() {
    // A live owner means that another zone of this scene has already reset the progress. The final
    // spot is shown only after the filling; a reset at that point would clear once and turn its
    // entry into a second filling stop.
    if (stateOwner) return;
    ResetStatics();
    stateOwner = gameObject();
    GoalCounter::Report(0, kStops, kStopsLabel);
}

void MixerTruckParking::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* entering = other->gameObject();
    Log::Debug("TRIGGER ENTER : " + entering->name);
    // The tag is read from the object that carries the collider, so a part of the truck with
    // another tag does not count.
    if (!entering->CompareTag(keys::tag::ActiveVehicle)) return;
    // After the filling stop once is true and count is 1, so the next entry unloads. That clears
    // final, and later entries match neither branch.
    if (!once) fillingStop(entering->name);
    else if (final && count == 1) unloadingStop();
}

void MixerTruckParking::fillingStop(const std::string& truckName) {
    fadein();
    fadeout();
    Log::Debug("INSIDE TAG CHECK : " + truckName);
    once = true;
    pouring = true;
    show(mixtureParticles, true);
    ++count;
    GoalCounter::Report(1, kStops, kStopsLabel);
    holdTruck(parkingPosition);
    TimedNotice::Say(notice.get(), kFillingNotice, kFillingSeconds);
    // Only schedules the release: the truck stays held and the particles stay on until it runs.
    // The string must match the method name registered in describe.
    Invoke("ReturnControls", kFillingSeconds);
    Log::Debug(std::to_string(count));
}

void MixerTruckParking::unloadingStop() {
    fadein();
    fadeout();
    final = false;
    // Nothing on the unloading path clears this, so the drum keeps its pouring speed through the
    // ending; ResetStatics clears it for the next run.
    pouring = true;
    GoalCounter::Report(kStops, kStops, kStopsLabel);
    holdTruck(parkingPositionTwo);
    TimedNotice::Say(notice.get(), kUnloadingNotice, kEndingSeconds);
    watchEnding();
    show(finalMixtureParticles, true);
    StartCoroutine(ShowLevelSixEnding());
}

// Used by both stops. Without a truck or a spot the marker and controls are still hidden and the
// brakes still set, but nothing is moved.
void MixerTruckParking::holdTruck(const Ref<GameObject>& spot) {
    // The marker is every mesh the zone draws: its own and its children's (its lit outline).
    for (MeshRenderer* marker : gameObject()->GetComponentsInChildren<MeshRenderer>(true)) marker->setEnabled(false);
    show(mixerTruckControls, false);
    if (GameObject* car = GameObject::FindWithTag(keys::tag::ActiveVehicle))
        if (auto* controller = car->GetComponent<CarController>()) {
            controller->apply_gas = false;
            controller->apply_brakes = true;
        }
    // Made kinematic before the move, so that forces and contacts no longer drive the body off the
    // spot. Only the filling stop schedules a release.
    setKinematic(mixerTruck, true);
    if (!mixerTruck || !spot) return;
    mixerTruck->transform()->setPosition(spot->transform()->position());
    mixerTruck->transform()->setRotation(spot->transform()->rotation());
}

void MixerTruckParking::watchEnding() {
    Camera* cam = Camera::main();
    // Without a main camera, an ending view or a FollowCamera, the view stays as it was.
    auto* follow = cam && endingView ? cam->gameObject()->GetComponent<FollowCamera>() : nullptr;
    if (!follow) return;
    follow->target = endingView->transform();
    follow->distance = kEndingDistance;
    follow->height = kEndingHeight;
    // Comes last, so the cut is made with the new target, distance and height already in place.
    follow->Cut();
}

void MixerTruckParking::fadein() {
    CameraFade::Add();
    CameraFade::From(2.0f, 2.0f);
}

void MixerTruckParking::fadeout() {
    CameraFade::Add();
    CameraFade::To(0.0f, 1.0f);
}

// Ends the filling stop. The zone's marker stays hidden, and once and count keep their values,
// which is what makes the next entry the unloading stop.
void MixerTruckParking::ReturnControls() {
    show(mixtureParticles, false);
    pouring = false;
    Log::Debug("RETURN CONTROLS");
    show(mixerTruckControls, true);
    setKinematic(mixerTruck, false);
    if (mixerArrow) mixerArrow->target = finalParking;
    show(finalParking, true);
    TimedNotice::Say(notice.get(), kFilledNotice, TimedNotice::kStageSeconds);
}

Routine MixerTruckParking::ShowLevelSixEnding() {
    // The same time as the unloading notice is given, so the pour is watched until the truck is
    // switched off and the cut-scene shown.
    co_await WaitSeconds(kEndingSeconds);
    show(hidePillars, false);
    if (GameObject* car = GameObject::FindWithTag(keys::tag::ActiveVehicle)) car->SetActive(false);
    show(showCutscene, true);
    StartCoroutine(complete());
}

Routine MixerTruckParking::complete() {
    // Not a coroutine itself, as it has no co_await: it hands on the routine that
    // LevelOutcome::Run returns, for StartCoroutine to run.
    return LevelOutcome::Run(LevelOutcome::Of("MixerTruckParking.complete"), {dialog_cmplt, sound_GP, {}, nullptr});
}

} // namespace gb
