#pragma once
// PlowIceField: on the root of a site task's ice field. The one plow truck serves several
// tasks, each with a field of its own: when the task shows its field, the field becomes
// the plow's (plowTruckWorking::plowice) with the task's two ice heaps.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class plowTruckWorking;

class PlowIceField : public Component {
    GB_COMPONENT(PlowIceField, Component)
public:
    Ref<plowTruckWorking> plow;
    Ref<GameObject> icedheri1, icedheri2;   // the task's heaps, shown when the field is cleared

    void OnEnable() override;
};

} // namespace gb
