#pragma once
// DumperTruckWorking: on a dumper. Shows the dumper tool panel while the dumper is the
// active vehicle and, while a lever is held, tips the bed and swings the rear bar within
// their limits. Both joints carry kinematic bodies, so loads in the bed ride and slide. A
// turning joint wakes the loads: a load asleep against the shut bar stayed in a tipped bed
// when the bar swung away from it (the bed tipped first, then the bar opened).
#include "platform/reflect/TypeRegistry.h"
#include "scripts/GameKeys.h"
#include "scripts/machines/MachineTools.h"

namespace gb {

class DumperTruckWorking : public Component {
    GB_COMPONENT(DumperTruckWorking, Component)
public:
    // Limits on the x component of the joint's local rotation: bed -56.77° to -1.09°,
    // bar -84.97° to -1.15° about X.
    static constexpr tools::JointRow kBed{keys::lever::DumperBed, tools::Axis::X, 10.0f, tools::Part::X, -0.4754253, -0.009537593};
    static constexpr tools::JointRow kBar{keys::lever::DumperBar, tools::Axis::X, 10.0f, tools::Part::X, -0.6754253, -0.01};

    Ref<GameObject> DumperBackBody;    // bed joint; its parent is the dumper's root
    Ref<GameObject> DumperBackBar;     // rear bar joint
    Ref<GameObject> DumperController;  // the dumper tool panel
    Ref<GameObject> loads;             // the carried bodies are its children; none on most levels

    void Update() override;

private:
    void wakeLoads() const;
};

} // namespace gb
