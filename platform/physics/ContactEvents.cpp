/*
 * Trigger and collision contacts both lead to one check, which compares the tags of the other
 * collider's object and of its body's object with the list. The first match runs the bindings, and
 * a flag that is not cleared here keeps later contacts from running them again.
 */
#include "platform/physics/ContactEvents.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace gb {

GB_DEFINE_COMPONENT(ContactEvents)

void ContactEvents::describe(TypeInfo<ContactEvents>& t) {
    t.field("tags", &ContactEvents::tags, "tags that count; empty: any");
    t.field("onEnter", &ContactEvents::onEnter, "called once, on the first contact that counts");
}

bool ContactEvents::counts(Collider* other) const {
    if (!other) return false;
    if (tags.empty()) return true;
    auto tagged = [this](const GameObject* g) { return g && std::find(tags.begin(), tags.end(), g->tag) != tags.end(); };
    const Rigidbody* body = other->attachedRigidbody();
    return tagged(other->gameObject()) || (body && tagged(body->gameObject()));
}

void ContactEvents::touched(Collider* other) {
    if (fired_ || !counts(other)) return;
    // Set before the bindings run, so a contact reported from inside one of them cannot start them
    // a second time.
    fired_ = true;
    InvokeAll(onEnter);
}

void ContactEvents::OnTriggerEnter(Collider* other) { touched(other); }

void ContactEvents::OnCollisionEnter(const Collision& c) { touched(c.collider); }

} // namespace gb
