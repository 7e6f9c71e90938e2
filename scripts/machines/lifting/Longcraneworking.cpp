/*
 * Turns held crane levers into joint motion, frame by frame. Update first asks panelGate whether
 * this crane may move, which also switches its tool panel, and then runs swing, raise and extend
 * for whichever CraneWrokingToolInput flags are set, so several joints can move in one frame. The
 * flags choose the joint; in swing and extend the lever's side of rest gives the direction.
 */
#include "scripts/machines/lifting/Longcraneworking.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "scripts/GameKeys.h"
#include "scripts/driving/SoundManager.h"
#include "scripts/machines/MachineTools.h"
#include "scripts/machines/lifting/CraneWrokingToolInput.h"
#include "scripts/state/Gameconstant.h"

#include <glm/gtc/quaternion.hpp>

namespace gb {

GB_DEFINE_COMPONENT(Longcraneworking)

void Longcraneworking::describe(TypeInfo<Longcraneworking>& t) {
    t.field("CraneUperPart", &Longcraneworking::CraneUperPart, "swings about local Y");
    t.field("CraneUperBar", &Longcraneworking::CraneUperBar, "boom joint, about local X");
    t.field("craneextendedbaar", &Longcraneworking::craneextendedbaar, "slides along local Z");
    t.field("CraneController", &Longcraneworking::CraneController, "the crane tool panel");
    t.field("sound1", &Longcraneworking::sound1, "not used");
}

void Longcraneworking::Update() {
    if (!panelGate()) return;
    const float dt = Time::deltaTime;
    if (CraneWrokingToolInput::rotatecraneflag) swing(dt);
    if (CraneWrokingToolInput::rotateupflag) raise(dt);
    if (CraneWrokingToolInput::craneextendflag) extend(dt);
}

// The mobile crane's panel is shown while its carrier is the active vehicle and never hidden
// here; the tower crane's is hidden while its upper part is not the active vehicle.
bool Longcraneworking::panelGate() {
    if (!CraneUperPart) return false;
    const int level = Gameconstant::selectedlevel;
    if (level != 7 && level != 9) {
        if (!tools::IsActiveMachine(CraneUperPart.get())) return false;
        if (CraneController) CraneController->SetActive(true);
        return true;
    }
    if (CraneUperPart->CompareTag(keys::tag::ActiveVehicle)) return true;
    if (CraneController) CraneController->SetActive(false);
    return false;
}

// Unlike the limited joints, a lever above rest turns the positive way.
void Longcraneworking::swing(float dt) {
    const float v = tools::LeverValue(keys::lever::CraneSwing);
    if (v == tools::kRest) return;
    // Only the side of rest counts, not how far the lever is pushed: at 10 deg/s a 0.02 s frame
    // turns 0.2 degrees either way.
    tools::TurnFree(CraneUperPart.get(), tools::Axis::Y, (v > tools::kRest ? kSwingRate : -kSwingRate) * dt);
}

void Longcraneworking::raise(float dt) {
    // Raising makes x more negative, so the highest limit, about -0.275, is the smaller number and
    // the lowest is about -0.0095.
    static const tools::JointRow kBoom{keys::lever::CraneBoom, tools::Axis::X, kBoomRate, tools::Part::X, kBoomHighest,
                                       kBoomLowest};
    tools::TurnJoint(CraneUperBar.get(), kBoom, dt);
}

void Longcraneworking::extend(float dt) {
    if (!craneextendedbaar) return;
    Transform* section = craneextendedbaar->transform();
    // Set before the lever is read, so the yaw is forced even while the lever rests or the section
    // is at a limit.
    section->setLocalRotation(glm::angleAxis(glm::radians(kTelescopeYaw), glm::vec3(0, 1, 0)));
    const float v = tools::LeverValue(keys::lever::CraneTelescope);
    glm::vec3 p = section->localPosition();
    // The limit is tested before the step, so the last step may pass it: from z 12.47 a 0.02 s
    // frame reaches 12.49, after which only the way back is open.
    if (v > tools::kRest && p.z <= kTelescopeLongest) p.z += dt;
    else if (v < tools::kRest && p.z >= kTelescopeShortest) p.z -= dt;
    else return;
    section->setLocalPosition(p);
}

} // namespace gb
