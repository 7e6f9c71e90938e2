#pragma once
// streamRollerTyresMovement: turns the road roller's visible tyres from its physics wheels.
// Unlike CarController's tyre step, the steered tyres keep their own pitch and spin
// themselves rather than a child.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class CarController;
class WheelCollider;

class streamRollerTyresMovement : public Component {
    GB_COMPONENT(streamRollerTyresMovement, Component)
public:
    static constexpr float kSpinPerRpm = 6.0f;         // degrees per second per rpm
    static constexpr float kDumperSpinPerRpm = 10.0f;  // on an object named "Dumper"

    Ref<GameObject> wheels;        // children carry the physics wheels
    Ref<GameObject> tyre;          // optional: visible tyres, same order as `wheels`
    Ref<CarController> Script;     // unused
    float rpmPower = 0.0f;         // unused

    void Update() override { MoveTheTyres(); }
    void MoveTheTyres();

private:
    WheelCollider* wheel(int i) const;
    void steerTyre(int i);
};

} // namespace gb
