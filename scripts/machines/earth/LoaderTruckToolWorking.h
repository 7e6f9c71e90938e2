#pragma once
// LoaderTruckToolWorking: on the loader. Shows the loader panel only while the loader is
// the active vehicle and, while the arm lever is held, turns the arm joint about its local
// X axis at 10 degrees per second between its limits (tested on the x component of the
// joint's local rotation before each step). The joint carries a kinematic body, so the
// turn moves the bucket by physics and what lies in or before it is carried or pushed.
#include "platform/reflect/TypeRegistry.h"
#include "scripts/GameKeys.h"
#include "scripts/machines/MachineTools.h"

namespace gb {

class LoaderTruckToolWorking : public Component {
    GB_COMPONENT(LoaderTruckToolWorking, Component)
public:
    // Lower limit about -60.66 degrees (raised), upper about -1.09 degrees (lowered).
    static constexpr tools::JointRow kArm{keys::lever::LoaderArm, tools::Axis::X, 10.0f, tools::Part::X, -0.505, -0.009537593};

    Ref<GameObject> LoaderArm;             // the arm joint; its parent is the loader
    Ref<GameObject> loaderArmController;   // the loader tool panel

    void Update() override;
    void OnDisable() override;
};

} // namespace gb
