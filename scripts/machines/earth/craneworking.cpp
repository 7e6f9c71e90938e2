/*
 * Turns held levers into joint rotations, then reads the bucket joint back and publishes its tilt
 * as a static flag. The reading comes after the turning, so the flag already reflects this frame's
 * movement. It is also taken while the machine is inactive.
 */
#include "scripts/machines/earth/craneworking.h"

#include "platform/core/Time.h"
#include "scripts/GameKeys.h"
#include "scripts/machines/MachineTools.h"
#include "scripts/machines/earth/ExcavatorWorkingToolsInput.h"

#include <cmath>

namespace gb {
namespace {

using Input = ExcavatorWorkingToolsInput;

// The limits are on the x component of each joint's local rotation.
const tools::JointRow kDipper{Input::kDipperLever, tools::Axis::X, 15.0f, tools::Part::X, -0.1003226, 0.1};
// For a joint turned about X alone this component is the sine of half the angle, so the boom moves
// between about -56.8 and -1.1 degrees.
const tools::JointRow kBoom{Input::kBoomLever, tools::Axis::X, 15.0f, tools::Part::X, -0.4754253, -0.009537593};
// The lower limit must stay beyond kTippedAt, or the bucket could never count as tipped.
const tools::JointRow kBucket{Input::kBucketLever, tools::Axis::X, 20.0f, tools::Part::X, -0.3603112, 0.9};

bool active(const Ref<GameObject>& root) { return root && root->CompareTag(keys::tag::ActiveVehicle); }

} // namespace

GB_DEFINE_COMPONENT(craneworking)

void craneworking::describe(TypeInfo<craneworking>& t) {
    t.field("CraneUperPart", &craneworking::CraneUperPart, "swing joint, child of the excavator's root");
    t.field("CraneUperBar", &craneworking::CraneUperBar, "dipper joint");
    t.field("craneextendedbaar", &craneworking::craneextendedbaar, "boom joint");
    t.field("craneTool", &craneworking::craneTool, "bucket joint");
    t.field("ExcavaotController", &craneworking::ExcavaotController, "excavator tool panel");
    t.field("scoopexcavate", &craneworking::scoopexcavate, "scoop excavator root");
    t.field("drillerexcavate", &craneworking::drillerexcavate, "driller excavator root");
    t.field("cutterexcavate", &craneworking::cutterexcavate, "cutter excavator root");
}

void craneworking::ResetStatics() { ScoopNow = false; }

void craneworking::Start() { ScoopNow = false; }

// Rounding moves the real threshold to about -0.205: -0.204 becomes -0.20 and is not tipped, while
// -0.206 becomes -0.21 and is.
bool craneworking::Tipped(double x) { return std::round(x * 100.0) / 100.0 <= kTippedAt; }

void craneworking::Update() {
    if (tools::IsActiveMachine(CraneUperPart.get())) {
        if (ExcavaotController) ExcavaotController->SetActive(true);
        turnJoints(Time::deltaTime);
    } else if (ExcavaotController && !variantActive()) {
        ExcavaotController->SetActive(false);
    }
    // Without a bucket joint the flag keeps its last value.
    if (craneTool) ScoopNow = Tipped(tools::RotationPart(craneTool.get(), tools::Part::X));
}

void craneworking::turnJoints(float dt) {
    // The swing has no limits, and its rate follows the lever: at 0.5, a frame of 0.02 seconds
    // turns it by 0.3 degrees.
    if (Input::rotatecrane) tools::TurnFree(CraneUperPart.get(), tools::Axis::Y, dt * Input::speed * maxspeed);
    if (Input::rotateup) tools::TurnJoint(CraneUperBar.get(), kDipper, dt);
    if (Input::craneextend) tools::TurnJoint(craneextendedbaar.get(), kBoom, dt);
    if (Input::CraneToolflag) tools::TurnJoint(craneTool.get(), kBucket, dt);
}

bool craneworking::variantActive() const {
    return active(scoopexcavate) || active(drillerexcavate) || active(cutterexcavate);
}

} // namespace gb
