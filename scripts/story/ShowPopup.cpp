/*
 * Works by a latch and a delayed call: OnTriggerEnter shows the panel and schedules HideMessage by
 * name.
 */
#include "scripts/story/ShowPopup.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "scripts/GameKeys.h"

namespace gb {

GB_DEFINE_COMPONENT(ShowPopup)

void ShowPopup::describe(TypeInfo<ShowPopup>& t) {
    t.field("message", &ShowPopup::message, "panel shown for 3 s");
    t.method("HideMessage", &ShowPopup::HideMessage);
}

void ShowPopup::OnTriggerEnter(Collider* other) {
    GameObject* entering = other ? other->gameObject() : nullptr;
    if (!entering || !entering->CompareTag(keys::tag::CementStop) || once) return;
    // Set before the panel is looked at, so the first matching entry uses up the single showing
    // even when message is unset.
    once = true;
    if (message) message->SetActive(true);
    Log::Debug("STOP HERE AND UNLOAD THE CEMENT HERE....");
    Invoke("HideMessage", kShownSeconds);
}

void ShowPopup::HideMessage() {
    if (message) message->SetActive(false);
}

} // namespace gb
