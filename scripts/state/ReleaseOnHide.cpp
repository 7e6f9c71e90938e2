/*
 * Tracks whether the latest press or release was a press, and on disable passes the missing
 * PointerUp to the EventTrigger on the same object.
 */
#include "scripts/state/ReleaseOnHide.h"

#include "platform/ui/EventTrigger.h"

namespace gb {

GB_DEFINE_COMPONENT(ReleaseOnHide)

void ReleaseOnHide::describe(TypeInfo<ReleaseOnHide>&) {}

bool ReleaseOnHide::HandlesPointer(PointerEventType type) const {
    return type == PointerEventType::PointerDown || type == PointerEventType::PointerUp;
}

void ReleaseOnHide::OnPointerEvent(PointerEventType type, PointerEventData&) { held_ = type == PointerEventType::PointerDown; }

void ReleaseOnHide::OnDisable() {
    if (!held_) return;
    // Cleared before the trigger runs, so a disable caused by its entries cannot send a second
    // release.
    held_ = false;
    auto* trigger = gameObject()->GetComponent<EventTrigger>();
    if (!trigger) return;
    PointerEventData letGo;
    letGo.pointerPress = gameObject();
    trigger->OnPointerEvent(PointerEventType::PointerUp, letGo);
}

} // namespace gb
