/*
 * Adds eight lifting components to the registry it is given, and clears the static state that two
 * of them keep.
 */
#include "scripts/GameLibrary.h"

#include "platform/reflect/TypeRegistry.h"
#include "scripts/machines/lifting/ForkLifter.h"
#include "scripts/machines/lifting/ForkLifterMast.h"
#include "scripts/machines/lifting/MixerTruckDrum.h"
#include "scripts/machines/lifting/MixerTruckParking.h"
#include "scripts/machines/lifting/RepairRoad.h"
#include "scripts/machines/lifting/hookAttach.h"
#include "scripts/machines/lifting/streamRollerTyresMovement.h"
#include "scripts/machines/lifting/streamWorking.h"

namespace gb {

void RegisterLiftingScripts(TypeRegistry& r) {
    r.add<RepairRoad>();
    r.add<streamRollerTyresMovement>();
    r.add<streamWorking>();
    r.add<MixerTruckParking>();
    r.add<MixerTruckDrum>();
    r.add<ForkLifter>();
    r.add<ForkLifterMast>();
    r.add<hookAttach>();
}

// Statics outlive the components that use them. MixerTruckParking's reset also lets go of its
// owner zone, so the next zone to wake starts the progress afresh.
void ResetLiftingStatics() {
    MixerTruckParking::ResetStatics();
    hookAttach::ResetStatics();
}

} // namespace gb
