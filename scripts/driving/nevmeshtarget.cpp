/*
 * Finds the agent once at start, then sends it the target's current position every frame so that a
 * moving target is followed; without either one it does nothing.
 */
#include "scripts/driving/nevmeshtarget.h"

#include "platform/nav/NavMeshAgent.h"

namespace gb {

GB_DEFINE_COMPONENT(nevmeshtarget)

void nevmeshtarget::describe(TypeInfo<nevmeshtarget>& t) { t.field("target", &nevmeshtarget::target); }

void nevmeshtarget::Start() { agent = gameObject()->GetComponent<NavMeshAgent>(); }

void nevmeshtarget::Update() {
    if (!agent || !target) return;
    agent->SetDestination(target->transform()->position());
}

} // namespace gb
