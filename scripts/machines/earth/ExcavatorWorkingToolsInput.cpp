/*
 * Handles the excavator panel's lever events and keeps the result in static members, which outlast
 * the component. The four lever handlers go through handle(), which stores the swing factor and
 * raises that lever's flag; the release handler drops the flags together. Start clears everything,
 * so a new scene begins with no lever active.
 */
#include "scripts/machines/earth/ExcavatorWorkingToolsInput.h"

#include "platform/core/Log.h"
#include "scripts/driving/SoundManager.h"
#include "scripts/machines/MachineTools.h"

#include <string>

namespace gb {

GB_DEFINE_COMPONENT(ExcavatorWorkingToolsInput)

void ExcavatorWorkingToolsInput::describe(TypeInfo<ExcavatorWorkingToolsInput>& t) {
    t.field("sound1", &ExcavatorWorkingToolsInput::sound1, "lever sound");
    t.method("RoateCrane", &ExcavatorWorkingToolsInput::RoateCrane);
    t.method("RotateUp", &ExcavatorWorkingToolsInput::RotateUp);
    t.method("CraneExtend", &ExcavatorWorkingToolsInput::CraneExtend);
    t.method("CraneTool", &ExcavatorWorkingToolsInput::CraneTool);
    t.method("ReleaseRotateButton", &ExcavatorWorkingToolsInput::ReleaseRotateButton);
    t.method("RotateOnPressButton", &ExcavatorWorkingToolsInput::RotateOnPressButton);
}

void ExcavatorWorkingToolsInput::ResetStatics() {
    rotatecrane = rotateup = craneextend = CraneToolflag = false;
    speed = 0.0f;
}

void ExcavatorWorkingToolsInput::Start() { ResetStatics(); }

// The flag comes by reference, so one body serves four levers. They share one speed: the last
// lever handled overwrites it, and a lever at 0.75 gives 2 * 0.75 - 1 = 0.5.
void ExcavatorWorkingToolsInput::handle(const char* lever, bool& flag) {
    speed = tools::PressLever(lever, sound1.get());
    flag = true;
}

void ExcavatorWorkingToolsInput::RoateCrane() {
    handle(kSwingLever, rotatecrane);
    Log::Debug("swing speed " + std::to_string(speed));
}

void ExcavatorWorkingToolsInput::RotateUp() { handle(kDipperLever, rotateup); }
void ExcavatorWorkingToolsInput::CraneExtend() { handle(kBoomLever, craneextend); }
void ExcavatorWorkingToolsInput::CraneTool() { handle(kBucketLever, CraneToolflag); }

void ExcavatorWorkingToolsInput::ReleaseRotateButton() {
    Log::Debug("released");
    // Just the flags are passed for clearing; speed keeps its last value, so it means something
    // only while a flag is set.
    tools::ReleasePanel({kSwingLever, kDipperLever, kBoomLever, kBucketLever},
                        {&rotatecrane, &rotateup, &craneextend, &CraneToolflag}, sound1.get());
}

// Logs the press and leaves flags and speed alone.
void ExcavatorWorkingToolsInput::RotateOnPressButton() { Log::Debug("lever pressed"); }

} // namespace gb
