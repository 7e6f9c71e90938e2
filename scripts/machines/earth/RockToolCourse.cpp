/*
 * Sorts what an active machine has touched into rock, park or nothing, and carries out the parking
 * step.
 */
#include "scripts/machines/earth/RockToolCourse.h"

#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "scripts/GameKeys.h"
#include "scripts/machines/MachineTools.h"

namespace gb {

RockToolCourse::Entry RockToolCourse::Entered(const GameObject& machine, Collider* other, const Ref<GameObject>& button) {
    GameObject* o = other ? other->gameObject() : nullptr;
    if (!o || !machine.CompareTag(keys::tag::ActiveVehicle)) return Entry::None;
    // Rock counts only while the button is switched on, which Park does the first time it runs.
    if (o->CompareTag(keys::tag::WorkedRock)) return button && button->activeSelf() ? Entry::Rock : Entry::None;
    return o->CompareTag(keys::tag::Park) ? Entry::Park : Entry::None;
}

bool RockToolCourse::LeftRock(Collider* other) { return other && other->gameObject()->CompareTag(keys::tag::WorkedRock); }

bool RockToolCourse::Park(GameObject& machine, GameObject& spot, const Ref<GameObject>& button, GameObject* mainSpot,
                          const Ref<GameObject>& dialogue, bool workDone) {
    // Latched: if the button is hidden later, parking again does not bring it back.
    if (!buttonShown_) {
        buttonShown_ = true;
        if (button) button->SetActive(true);
    }
    tools::ShowSpot(mainSpot, false);
    spot.SetActive(false);
    // The dialogue is marked as played even when there is no animation to play, so it is tried
    // once.
    if (!dialoguePlayed_) {
        dialoguePlayed_ = true;
        if (Animation* a = dialogue ? dialogue->GetComponent<Animation>() : nullptr) a->Play(keys::name::DialogueClip);
    }
    if (!workDone) return false;
    // Without the active vehicle tag, Entered answers None for this machine from here on.
    machine.tag = keys::tag::Untagged;
    return true;
}

} // namespace gb
