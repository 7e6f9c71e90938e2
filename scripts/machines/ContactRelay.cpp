/*
 * Forwards chosen contacts from this object to another's components. Each handler asks relays
 * first, then calls the same handler on the target's enabled components with its argument
 * unchanged.
 */
#include "scripts/machines/ContactRelay.h"

#include "platform/physics/Collider.h"

#include <algorithm>

namespace gb {

GB_DEFINE_COMPONENT(ContactRelay)

void ContactRelay::describe(TypeInfo<ContactRelay>& t) {
    t.field("target", &ContactRelay::target, "object whose components get the contacts");
    t.field("tags", &ContactRelay::tags, "tags of the objects relayed");
}

bool ContactRelay::relays(Collider* other) const {
    // A relay aimed at its own object would call itself without end. With no tags nothing is
    // relayed.
    if (!other || !target || target.get() == gameObject()) return false;
    return std::any_of(tags.begin(), tags.end(), [&](const std::string& t) { return other->gameObject()->CompareTag(t); });
}

void ContactRelay::OnTriggerEnter(Collider* other) {
    if (!relays(other)) return;
    for (const auto& c : target->components())
        if (c->isActiveAndEnabled()) c->OnTriggerEnter(other);
}

void ContactRelay::OnCollisionEnter(const Collision& c) {
    if (!relays(c.collider)) return;
    for (const auto& comp : target->components())
        if (comp->isActiveAndEnabled()) comp->OnCollisionEnter(c);
}

void ContactRelay::OnTriggerExit(Collider* other) {
    if (!relays(other)) return;
    // Enabled state is read afresh, so a component enabled since the entry gets an exit alone.
    for (const auto& c : target->components())
        if (c->isActiveAndEnabled()) c->OnTriggerExit(other);
}

} // namespace gb
