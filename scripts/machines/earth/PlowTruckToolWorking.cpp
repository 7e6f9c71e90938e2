/*
 * Polls the static lever flag each frame and turns the blade only while this truck is the active
 * machine, so a flag left set cannot move an idle truck's blade.
 */
#include "scripts/machines/earth/PlowTruckToolWorking.h"

#include "platform/core/Time.h"
#include "scripts/machines/earth/PlowTruckToolInput.h"

namespace gb {

GB_DEFINE_COMPONENT(PlowTruckToolWorking)

void PlowTruckToolWorking::describe(TypeInfo<PlowTruckToolWorking>& t) {
    t.field("Plow", &PlowTruckToolWorking::Plow, "the blade joint (child of the plow truck)");
    t.field("plowController", &PlowTruckToolWorking::plowController, "the plow tool panel");
}

void PlowTruckToolWorking::Update() {
    if (!Plow) return;
    const bool active = tools::IsActiveMachine(Plow.get());
    if (plowController) plowController->SetActive(active);
    if (active && PlowTruckToolInput::PlowHead) tools::TurnJoint(Plow.get(), kBlade, Time::deltaTime);
}

// Update no longer runs once the component is disabled, so without this the panel would keep its
// last state.
void PlowTruckToolWorking::OnDisable() {
    if (plowController) plowController->SetActive(false);
}

} // namespace gb
