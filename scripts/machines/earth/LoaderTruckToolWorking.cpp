/*
 * Shows the loader's panel and turns its arm, both only while the arm's parent is the active
 * vehicle. LoaderTruckToolInput supplies the held flag, and TurnJoint reads the lever and keeps
 * the limits.
 */
#include "scripts/machines/earth/LoaderTruckToolWorking.h"

#include "platform/core/Time.h"
#include "scripts/machines/earth/LoaderTruckToolInput.h"

namespace gb {

GB_DEFINE_COMPONENT(LoaderTruckToolWorking)

void LoaderTruckToolWorking::describe(TypeInfo<LoaderTruckToolWorking>& t) {
    t.field("LoaderArm", &LoaderTruckToolWorking::LoaderArm, "the arm joint (child of the loader)");
    t.field("loaderArmController", &LoaderTruckToolWorking::loaderArmController, "the loader tool panel");
}

void LoaderTruckToolWorking::Update() {
    if (!LoaderArm) return;
    const bool active = tools::IsActiveMachine(LoaderArm.get());
    if (loaderArmController) loaderArmController->SetActive(active);
    if (active && LoaderTruckToolInput::loaderBar) tools::TurnJoint(LoaderArm.get(), kArm, Time::deltaTime);
}

void LoaderTruckToolWorking::OnDisable() {
    // Update no longer runs once the component is disabled, so the panel has to be hidden here.
    if (loaderArmController) loaderArmController->SetActive(false);
}

} // namespace gb
