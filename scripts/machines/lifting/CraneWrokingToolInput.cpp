/*
 * Turns lever events into shared flags and a speed value that other code can read without holding
 * an instance. Each press handler records its lever's value and raises one flag, and a single
 * release handler ends all three movements. The state is static, so it outlives a scene and has to
 * be cleared when a new one starts.
 */
#include "scripts/machines/lifting/CraneWrokingToolInput.h"

#include "scripts/GameKeys.h"
#include "scripts/driving/SoundManager.h"
#include "scripts/machines/MachineTools.h"
#include "scripts/state/Gameconstant.h"

namespace gb {

GB_DEFINE_COMPONENT(CraneWrokingToolInput)

void CraneWrokingToolInput::describe(TypeInfo<CraneWrokingToolInput>& t) {
    t.field("sound1", &CraneWrokingToolInput::sound1, "lever sound");
    t.method("RoateCrane", &CraneWrokingToolInput::RoateCrane);
    t.method("RotateUp", &CraneWrokingToolInput::RotateUp);
    t.method("CraneExtend", &CraneWrokingToolInput::CraneExtend);
    t.method("ReleaseRotateButton", &CraneWrokingToolInput::ReleaseRotateButton);
    t.method("RotateOnPressButton", &CraneWrokingToolInput::RotateOnPressButton);
    t.method("CraneTool", &CraneWrokingToolInput::CraneTool);
}

void CraneWrokingToolInput::ResetStatics() {
    rotatecraneflag = rotateupflag = craneextendflag = false;
    speed = 0.0f;
}

void CraneWrokingToolInput::Start() { ResetStatics(); }

void CraneWrokingToolInput::RoateCrane() {
    // PressLever's result is the lever position mapped to the range around zero: a value of 0.75
    // gives 2 * 0.75 - 1 = 0.5. The release does not reset it.
    speed = tools::PressLever(keys::lever::CraneSwing, sound1.get());
    rotatecraneflag = true;
}

void CraneWrokingToolInput::RotateUp() {
    speed = tools::PressLever(keys::lever::CraneBoom, sound1.get());
    rotateupflag = true;
}

void CraneWrokingToolInput::CraneExtend() {
    // The names cross here: the header calls the telescope lever "CraneBoom" in the scene, while
    // the key constant CraneBoom belongs to the boom lever in RotateUp.
    speed = tools::PressLever(keys::lever::CraneTelescope, sound1.get());
    craneextendflag = true;
}

// The tower crane (levels 7 and 9) keeps its jib and trolley levers where they were left.
void CraneWrokingToolInput::ReleaseRotateButton() {
    // All three flags go to either branch, so on levels 7 and 9 the movement flags still clear
    // although two levers keep their position.
    std::initializer_list<bool*> flags{&rotatecraneflag, &rotateupflag, &craneextendflag};
    const int level = Gameconstant::selectedlevel;
    if (level == 7 || level == 9) tools::ReleasePanel({keys::lever::CraneSwing}, flags, sound1.get());
    else tools::ReleasePanel({keys::lever::CraneSwing, keys::lever::CraneBoom, keys::lever::CraneTelescope}, flags, sound1.get());
}

void CraneWrokingToolInput::RotateOnPressButton() {}

void CraneWrokingToolInput::CraneTool() {}

} // namespace gb
