/*
 * Turns the loader's single lever into the global flag that LoaderTruckToolWorking reads each
 * frame, with the lever sound played on press and stopped on release.
 */
#include "scripts/machines/earth/LoaderTruckToolInput.h"

#include "scripts/driving/SoundManager.h"
#include "scripts/machines/MachineTools.h"

namespace gb {

GB_DEFINE_COMPONENT(LoaderTruckToolInput)

void LoaderTruckToolInput::describe(TypeInfo<LoaderTruckToolInput>& t) {
    t.field("sound1", &LoaderTruckToolInput::sound1, "the lever sound");
    t.method("RotateArm", &LoaderTruckToolInput::RotateArm);
    t.method("ReleaseButton", &LoaderTruckToolInput::ReleaseButton);
}

// Clears a flag left set by an earlier scene, as static state outlives the component.
void LoaderTruckToolInput::Start() { loaderBar = false; }

void LoaderTruckToolInput::RotateArm() {
    tools::PressLever(kArmLever, sound1.get());
    loaderBar = true;
}

void LoaderTruckToolInput::ReleaseButton() { tools::ReleasePanel({kArmLever}, {&loaderBar}, sound1.get()); }

} // namespace gb
