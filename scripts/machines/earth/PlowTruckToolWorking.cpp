/*
 * Swings the plow blade while its lever flag is set, and keeps the panel and the gauge beside the
 * lever in step with it.
 */
#include "scripts/machines/earth/PlowTruckToolWorking.h"

#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "scripts/machines/earth/DumperGauge.h"
#include "scripts/machines/earth/PlowTruckToolInput.h"

namespace gb {

GB_DEFINE_COMPONENT(PlowTruckToolWorking)

void PlowTruckToolWorking::describe(TypeInfo<PlowTruckToolWorking>& t) {
    t.field("Plow", &PlowTruckToolWorking::Plow, "the blade joint (child of the plow truck)");
    t.field("plowController", &PlowTruckToolWorking::plowController, "the plow tool panel");
    t.field("bladeGauge", &PlowTruckToolWorking::bladeGauge, "fills as the blade swings right");
}

void PlowTruckToolWorking::Update() {
    if (!Plow) return;
    const bool active = tools::IsActiveMachine(Plow.get());
    if (plowController) plowController->SetActive(active);
    if (!active) return;
    if (PlowTruckToolInput::PlowHead) tools::TurnJoint(Plow.get(), kBlade, Time::deltaTime);
    // Read after the turn, so the strip shows this frame's angle; it is refreshed with the lever
    // idle too.
    if (bladeGauge) bladeGauge->setFillAmount(DumperGauge::Opened(Plow.get(), kBlade));
}

// A disabled component gets no Update to hide the panel, so it is hidden here.
void PlowTruckToolWorking::OnDisable() {
    if (plowController) plowController->SetActive(false);
}

} // namespace gb
