/*
 * Turns the dumper panel's lever events into two global flags: a press handler hands its lever and
 * the sound to tools::PressLever, then sets its flag. DumperTruckWorking polls the flags in its
 * Update, so a joint goes on turning until the flag drops.
 */
#include "scripts/machines/earth/DumperWorkingToolInput.h"

#include "platform/core/Log.h"
#include "scripts/driving/SoundManager.h"
#include "scripts/machines/MachineTools.h"

namespace gb {

GB_DEFINE_COMPONENT(DumperWorkingToolInput)

void DumperWorkingToolInput::describe(TypeInfo<DumperWorkingToolInput>& t) {
    t.field("sound1", &DumperWorkingToolInput::sound1, "lever sound");
    t.method("DumperBody", &DumperWorkingToolInput::DumperBody);
    t.method("DumperBack", &DumperWorkingToolInput::DumperBack);
    t.method("ReleaseButton", &DumperWorkingToolInput::ReleaseButton);
}

void DumperWorkingToolInput::ResetStatics() { DumperBackBodyFlag = DumperBackBarFlag = false; }

void DumperWorkingToolInput::DumperBody() {
    tools::PressLever(kBedLever, sound1.get());
    DumperBackBodyFlag = true;
}

void DumperWorkingToolInput::DumperBack() {
    tools::PressLever(kBarLever, sound1.get());
    DumperBackBarFlag = true;
}

// One handler serves both levers, so letting go of either also drops the other's flag.
void DumperWorkingToolInput::ReleaseButton() {
    Log::Debug("released");
    tools::ReleasePanel({kBedLever, kBarLever}, {&DumperBackBodyFlag, &DumperBackBarFlag}, sound1.get());
}

} // namespace gb
