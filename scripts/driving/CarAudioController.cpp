/*
 * Drives the engine sound from the throttle, brake and gear flags of a CarController. AudioControl
 * finds that controller by tag and prepares the source; on an object without the active tag it
 * returns before binding anything. Update does nothing until both the controller and the source
 * are there.
 */
#include "scripts/driving/CarAudioController.h"

#include "scripts/GameKeys.h"
#include "scripts/driving/CarController.h"

namespace gb {

GB_DEFINE_COMPONENT(CarAudioController)

void CarAudioController::describe(TypeInfo<CarAudioController>& t) {
    t.field("Reversesound", &CarAudioController::Reversesound);
    t.field("breaksound", &CarAudioController::breaksound);
    t.field("accelerationsound", &CarAudioController::accelerationsound);
    t.field("caridle", &CarAudioController::caridle, "engine loop");
    t.field("carIdle_audio", &CarAudioController::carIdle_audio);
    t.field("race_break_audio", &CarAudioController::race_break_audio);
    t.method("AudioControl", &CarAudioController::AudioControl);
}

void CarAudioController::Start() { AudioControl(); }

void CarAudioController::AudioControl() {
    if (!CompareTag(keys::tag::ActiveVehicle)) return;
    GameObject* car = GameObject::FindWithTag(keys::tag::ActiveVehicle);
    carscript = car ? car->GetComponent<CarController>() : nullptr;
    if (!carIdle_audio) return;
    carIdle_audio->clip = caridle;
    carIdle_audio->playOnAwake = true;
    carIdle_audio->loop = true;
}

void CarAudioController::Update() {
    const CarController* car = carscript.get();
    AudioSource* source = carIdle_audio.get();
    if (!car || !source) return;
    // In forward gear the brake flag cancels driving; in reverse the throttle alone decides.
    const bool driving = (car->isForwardGear && car->apply_gas && !car->apply_brakes) ||
                         (car->apply_gas && !car->isForwardGear);
    if (driving) {
        if (!source->isPlaying()) source->Play();
        // The bound is tested before the step, so the pitch can end slightly above it: 1.395
        // becomes 1.405 and then stops rising.
        if (source->pitch <= kPitchTop) source->pitch += kPitchRise;
        return;
    }
    // Throttle and brake together in forward gear leave the pitch where it is.
    if (car->apply_gas) return;
    if (source->pitch >= kPitchBottom) source->pitch -= kPitchFall;
}

} // namespace gb
