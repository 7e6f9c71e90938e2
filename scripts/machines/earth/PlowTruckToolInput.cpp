/*
 * Turns the panel's press and release events into one static flag that PlowTruckToolWorking polls,
 * so the panel and the truck need no reference to each other.
 */
#include "scripts/machines/earth/PlowTruckToolInput.h"

#include "scripts/driving/SoundManager.h"
#include "scripts/machines/MachineTools.h"

namespace gb {

GB_DEFINE_COMPONENT(PlowTruckToolInput)

void PlowTruckToolInput::describe(TypeInfo<PlowTruckToolInput>& t) {
    t.field("sound1", &PlowTruckToolInput::sound1, "the lever sound");
    t.method("RotateArm", &PlowTruckToolInput::RotateArm);
    t.method("ReleaseButton", &PlowTruckToolInput::ReleaseButton);
}

// Statics outlive a scene, so a lever held during a scene change would otherwise still read as
// held.
void PlowTruckToolInput::Start() { PlowHead = false; }

void PlowTruckToolInput::RotateArm() {
    tools::PressLever(kBladeLever, sound1.get());
    PlowHead = true;
}

void PlowTruckToolInput::ReleaseButton() { tools::ReleasePanel({kBladeLever}, {&PlowHead}, sound1.get()); }

} // namespace gb
