/*
 * Drives the dumper's panel and its two joints once a frame. The tag on the bed joint's parent
 * decides whether the panel shows and whether the joints may move; the flags set by
 * DumperWorkingToolInput then pick the joints, and TurnJoint reads the levers.
 */
#include "scripts/machines/earth/DumperTruckWorking.h"

#include "platform/core/Time.h"
#include "scripts/machines/earth/DumperWorkingToolInput.h"

namespace gb {

GB_DEFINE_COMPONENT(DumperTruckWorking)

void DumperTruckWorking::describe(TypeInfo<DumperTruckWorking>& t) {
    t.field("DumperBackBody", &DumperTruckWorking::DumperBackBody, "bed joint, child of the dumper's root");
    t.field("DumperBackBar", &DumperTruckWorking::DumperBackBar, "rear bar joint");
    t.field("DumperController", &DumperTruckWorking::DumperController, "dumper tool panel");
}

void DumperTruckWorking::Update() {
    const bool active = tools::IsActiveMachine(DumperBackBody.get());
    // Set before the early return, so the panel also hides when the dumper stops being active.
    if (DumperController) DumperController->SetActive(active);
    if (!active) return;
    if (DumperWorkingToolInput::DumperBackBodyFlag) tools::TurnJoint(DumperBackBody.get(), kBed, Time::deltaTime);
    if (DumperWorkingToolInput::DumperBackBarFlag) tools::TurnJoint(DumperBackBar.get(), kBar, Time::deltaTime);
}

} // namespace gb
