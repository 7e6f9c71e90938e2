/*
 * Switches the camera between two components with one flag. Update starts orbiting when either
 * orbit offset leaves zero, then keeps the orbit on follow's target; FollowAgain undoes the
 * switch.
 */
#include "scripts/driving/OrbitView.h"

#include "platform/cameras/FollowCamera.h"
#include "scripts/driving/FreeRotateCamera.h"

namespace gb {

GB_DEFINE_COMPONENT(OrbitView)

void OrbitView::describe(TypeInfo<OrbitView>& t) {
    t.field("orbit", &OrbitView::orbit, "takes the camera at the first drag");
    t.field("follow", &OrbitView::follow, "places the camera until then; its target is orbited");
}

void OrbitView::FollowAgain() {
    if (!orbiting_) return;
    orbiting_ = false;
    // Needed because the next Update starts orbiting again if an offset is still non-zero.
    if (orbit) orbit->Release();
    if (!follow) return;
    follow->setEnabled(true);
    follow->Cut();
}

void OrbitView::Update() {
    if (!orbit || !follow) return;
    GameObject* anchor = follow->target ? follow->target->gameObject() : nullptr;
    if (!orbiting_) {
        if (orbit->angleOffset() == 0.0f && orbit->heightOffset() == 0.0f) return;
        orbiting_ = true;
        follow->setEnabled(false);
        orbit->SetTarget(anchor);
        return;
    }
    // A null anchor leaves the orbit on its last target.
    if (anchor && orbit->target.get() != anchor) orbit->target = anchor;
}

} // namespace gb
