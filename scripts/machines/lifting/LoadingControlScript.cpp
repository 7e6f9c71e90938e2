/*
 * Turns two joints of a machine from button flags and a lever. The Do and Release handlers only
 * change flags, sound or the lever, while FixedUpdate does the turning and enforces the angle
 * limits. The arm follows its two flags directly; the second joint needs doScoopRotateDown and
 * takes its direction from the swing lever.
 */
#include "scripts/machines/lifting/LoadingControlScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "scripts/GameKeys.h"
#include "scripts/driving/SoundManager.h"
#include "scripts/machines/MachineTools.h"

#include <cmath>

namespace gb {

GB_DEFINE_COMPONENT(LoadingControlScript)

void LoadingControlScript::describe(TypeInfo<LoadingControlScript>& t) {
    t.field("sound1", &LoadingControlScript::sound1, "lever sound");
    t.field("craneextendedbaar", &LoadingControlScript::craneextendedbaar, "not used");
    t.method("DoArmRotateUp", &LoadingControlScript::DoArmRotateUp);
    t.method("ReleaseArmRotateUp", &LoadingControlScript::ReleaseArmRotateUp);
    t.method("DoArmRotateDown", &LoadingControlScript::DoArmRotateDown);
    t.method("ReleaseArmRotateDown", &LoadingControlScript::ReleaseArmRotateDown);
    t.method("DoScoopRotateUp", &LoadingControlScript::DoScoopRotateUp);
    t.method("ReleaseScoopRotateUp", &LoadingControlScript::ReleaseScoopRotateUp);
    t.method("DoScoopRotateDown", &LoadingControlScript::DoScoopRotateDown);
    t.method("ReleaseScoopRotateDown", &LoadingControlScript::ReleaseScoopRotateDown);
}

namespace {

// The local Euler X angle in [0, 360).
float pitch(const Transform* t) {
    const float x = std::fmod(t->localEulerAngles().x, 360.0f);
    // fmod keeps the sign, so a negative angle needs one more turn: -30 becomes 330, while 725
    // becomes 5.
    return x < 0.0f ? x + 360.0f : x;
}

} // namespace

// Follows child indices down the hierarchy and returns null as soon as a level is missing. A
// negative innermost stops after two levels.
Transform* LoadingControlScript::joint(int outer, int inner, int innermost) const {
    Transform* t = transform()->GetChild(outer);
    t = t ? t->GetChild(inner) : nullptr;
    if (t && innermost >= 0) t = t->GetChild(innermost);
    return t;
}

// Fixed steps per physics step, not scaled by time, for the arm.
void LoadingControlScript::FixedUpdate() {
    if (Transform* arm = joint(3, 0)) {
        // Turning up lowers the pitch towards kArmHighest and turning down raises it towards
        // kArmLowest. The pitch is read again for the second test, after any upward turn.
        if (doArmRotateUp && pitch(arm) > kArmHighest) arm->Rotate({1, 0, 0}, -kArmStep);
        if (doArmRotateDown && pitch(arm) < kArmLowest) arm->Rotate({1, 0, 0}, kArmStep);
    }
    Transform* second = joint(1, 0, 0);
    if (!second || !doScoopRotateDown) return;
    const float a = pitch(second);
    const float v = tools::LeverValue(keys::lever::CraneSwing);
    const float step = kJointRate * Time::fixedDeltaTime;
    // The allowed range crosses zero, from about 330 through 0 to about 85, hence the "or". The
    // limits for the two directions differ by 2 degrees so that the joint can leave an end stop:
    // halted at 329.5 it may still turn back, since 329.5 >= 328, and halted at 83.5 it may still
    // turn the other way, since 83.5 < 85.
    if (v > tools::kRest && (a < 85.0f || a > 330.0f)) second->Rotate({1, 0, 0}, -step);
    else if (v < tools::kRest && (a < 83.0f || a >= 328.0f)) second->Rotate({1, 0, 0}, step);
}

void LoadingControlScript::DoArmRotateUp() { doArmRotateUp = true; }
void LoadingControlScript::ReleaseArmRotateUp() { doArmRotateUp = false; }
void LoadingControlScript::DoArmRotateDown() { doArmRotateDown = true; }
void LoadingControlScript::ReleaseArmRotateDown() { doArmRotateDown = false; }
void LoadingControlScript::DoScoopRotateUp() { doScoopRotateUp = true; }

void LoadingControlScript::ReleaseScoopRotateUp() {
    doScoopRotateUp = false;
    // With the lever at kRest neither direction test in FixedUpdate passes, so the second joint
    // stops even if doScoopRotateDown is still set.
    tools::SetLever(keys::lever::CraneSwing, tools::kRest);
    if (sound1) sound1->StopCollisionSound();
}

void LoadingControlScript::DoScoopRotateDown() {
    doScoopRotateDown = true;
    if (sound1) sound1->playCollision();
}

void LoadingControlScript::ReleaseScoopRotateDown() { doScoopRotateDown = false; }

} // namespace gb
