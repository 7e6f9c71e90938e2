/*
 * Steers and spins visible tyres from physics wheels, pairing child i of tyre with child i of
 * wheels. MoveTheTyres writes the steering angle to the first two tyres and then adds this frame's
 * spin to each tyre that has a wheel. The spin is stored nowhere but in the tyre's own rotation,
 * so steerTyre must read the pitch back before it overwrites the angles.
 */
#include "scripts/machines/lifting/streamRollerTyresMovement.h"

#include "platform/core/Time.h"
#include "platform/physics/WheelCollider.h"
#include "scripts/GameKeys.h"
#include "scripts/driving/CarController.h"

#include <cmath>

namespace gb {

GB_DEFINE_COMPONENT(streamRollerTyresMovement)

void streamRollerTyresMovement::describe(TypeInfo<streamRollerTyresMovement>& t) {
    t.field("wheels", &streamRollerTyresMovement::wheels, "children carry the physics wheels");
    t.field("tyre", &streamRollerTyresMovement::tyre, "optional visible tyres, same order");
    t.field("Script", &streamRollerTyresMovement::Script, "unused");
    t.field("rpmPower", &streamRollerTyresMovement::rpmPower, "unused").range(-1000000, 1000000);
}

namespace {

// Pitch of a local rotation that has no roll, over the whole circle. Read back from Euler
// angles it would fold at 90 degrees, and a rolling tyre would stick there.
float pitchOf(const glm::quat& q) {
    const glm::vec3 forward = q * glm::vec3(0, 0, 1);
    const glm::vec3 up = q * glm::vec3(0, 1, 0);
    // Yaw does not affect either y value. At a pitch of 120 degrees, forward.y is about -0.87 and
    // up.y is -0.5, and atan2(0.87, -0.5) gives 120 again.
    return glm::degrees(std::atan2(-forward.y, up.y));
}

} // namespace

WheelCollider* streamRollerTyresMovement::wheel(int i) const {
    if (!wheels) return nullptr;
    Transform* child = wheels->transform()->GetChild(i);
    return child ? child->gameObject()->GetComponent<WheelCollider>() : nullptr;
}

void streamRollerTyresMovement::steerTyre(int i) {
    Transform* t = tyre->transform()->GetChild(i);
    WheelCollider* w = wheel(i);
    if (!t || t->childCount() == 0 || !w) return;
    // Zero roll keeps the condition pitchOf relies on.
    t->setLocalEulerAngles({pitchOf(t->localRotation()), w->steerAngle, 0.0f});
}

void streamRollerTyresMovement::MoveTheTyres() {
    if (!tyre) return;
    if (name() != "steam_roller") {
        steerTyre(0);
        steerTyre(1);
    }
    // At 60 rpm the usual factor gives 360 degrees per second, one full turn; the dumper's gives
    // 600.
    const float perRpm = name() == keys::name::Dumper ? kDumperSpinPerRpm : kSpinPerRpm;
    Transform* tyres = tyre->transform();
    for (int i = 0; i < tyres->childCount(); ++i)
        if (WheelCollider* w = wheel(i)) tyres->GetChild(i)->Rotate({1, 0, 0}, w->rpm() * perRpm * Time::deltaTime);
}

} // namespace gb
