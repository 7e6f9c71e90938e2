#pragma once
// LoaderTruckToolWorking: on the loader. Shows the loader panel only while the loader is
// the active vehicle and, while the arm lever is held, turns the arm joint about its local
// X axis at 10 degrees per second between its limits (tested on the x component of the
// joint's local rotation before each step). The joint carries a kinematic body, so the
// turn moves the bucket by physics and what lies in or before it is carried or pushed.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class LoaderTruckToolWorking : public Component {
    GB_COMPONENT(LoaderTruckToolWorking, Component)
public:
    static constexpr float kRate = 10.0f;                  // degrees per second
    static constexpr double kLowerLimit = -0.505;          // about -60.66 degrees: raised
    static constexpr double kUpperLimit = -0.009537593;    // about -1.09 degrees: lowered

    Ref<GameObject> LoaderArm;             // the arm joint; its parent is the loader
    Ref<GameObject> loaderArmController;   // the loader tool panel

    void Update() override;
    void OnDisable() override;

    // The joint's turn this frame for lever value v at local rotation x component qx:
    // negative raises, positive lowers, 0 holds.
    static float ArmStep(float v, double qx, float dt);
};

} // namespace gb
