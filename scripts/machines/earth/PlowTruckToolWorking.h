#pragma once
// PlowTruckToolWorking: on the plow truck. Shows the plow panel only while the truck is the
// active vehicle and, while the blade lever is held, swings the blade joint about its local
// Y axis at 10 degrees per second between its limits (tested on the y component of the
// joint's local rotation before each step). The joint carries a kinematic body, so the
// swing moves the blade by physics and pushes what lies before it. The lever's knob springs
// back as the key is let go, so a strip beside it shows where the blade stands: full at its
// right limit (R), empty at its left (F), half for straight ahead.
#include "platform/reflect/TypeRegistry.h"
#include "scripts/machines/MachineTools.h"

namespace gb {

class Image;

class PlowTruckToolWorking : public Component {
    GB_COMPONENT(PlowTruckToolWorking, Component)
public:
    // About -35.57 to 35.57 degrees: lever up swings the blade right (negative about Y).
    static constexpr tools::JointRow kBlade{"PlowHead", tools::Axis::Y, 10.0f, tools::Part::Y, -0.3054253, 0.3054253};

    Ref<GameObject> Plow;              // the blade joint; its parent is the plow truck
    Ref<GameObject> plowController;    // the plow tool panel
    Ref<Image> bladeGauge;             // vertical fill beside the lever

    void Update() override;
    void OnDisable() override;
};

} // namespace gb
