/*
 * Releases a kinematic body to physics a set time after a collision, through one coroutine per
 * contact.
 */
#include "scripts/machines/earth/cudedropscript.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace gb {

GB_DEFINE_COMPONENT(cudedropscript)

void cudedropscript::describe(TypeInfo<cudedropscript>& t) {
    t.field("delay", &cudedropscript::delay, "seconds from a contact to the drop").range(0, 60).unit("s");
}

void cudedropscript::OnCollisionEnter(const Collision& c) {
    if (c.gameObject) Log::Debug("No longer in contact with " + c.gameObject->name);
    StartCoroutine(Delayhurdle());
}

Routine cudedropscript::Delayhurdle() {
    co_await WaitSeconds(delay);
    // Countdowns that end later set the same value again, which changes nothing; an object without
    // a Rigidbody is left alone.
    if (auto* body = gameObject()->GetComponent<Rigidbody>()) body->isKinematic = false;
}

} // namespace gb
