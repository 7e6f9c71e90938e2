/*
 * Registers the earth machines' components with the type registry and puts back the static state
 * that some of them share. The two functions are separate steps: registration takes the registry
 * it is given, while the reset touches static members and needs no component instance. A new
 * component of this group needs its header included here and a line in RegisterEarthScripts, and
 * one with static state needs a line in ResetEarthStatics too.
 */
#include "scripts/GameTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "scripts/machines/earth/CheckDropedIce.h"
#include "scripts/machines/earth/DrillerWorking.h"
#include "scripts/machines/earth/DumperGauge.h"
#include "scripts/machines/earth/DumperTruckWorking.h"
#include "scripts/machines/earth/DumperWorkingToolInput.h"
#include "scripts/machines/earth/ExcavatorWorkingToolsInput.h"
#include "scripts/machines/earth/LoaderTruckToolInput.h"
#include "scripts/machines/earth/LoaderTruckToolWorking.h"
#include "scripts/machines/earth/PlowIceField.h"
#include "scripts/machines/earth/PlowTruckToolInput.h"
#include "scripts/machines/earth/PlowTruckToolWorking.h"
#include "scripts/machines/earth/ScoopWorking.h"
#include "scripts/machines/earth/BucketMark.h"
#include "scripts/machines/earth/HandOverNotice.h"
#include "scripts/machines/earth/ParkedNotice.h"
#include "scripts/machines/earth/LostLoad.h"
#include "scripts/machines/earth/TaskArrow.h"
#include "scripts/machines/earth/WorkRing.h"
#include "scripts/machines/earth/checkdropedsurface.h"
#include "scripts/machines/earth/craneworking.h"
#include "scripts/machines/earth/cudedropscript.h"
#include "scripts/machines/earth/cutterworking.h"
#include "scripts/machines/earth/dumperArow.h"
#include "scripts/machines/earth/loaderTruckworking.h"
#include "scripts/machines/earth/plowTruckWorking.h"
#include "scripts/machines/earth/stoneDestructor.h"

namespace gb {

void RegisterEarthScripts(TypeRegistry& r) {
    r.add<ExcavatorWorkingToolsInput>();
    r.add<craneworking>();
    r.add<ScoopWorking>();
    r.add<DumperWorkingToolInput>();
    r.add<DumperTruckWorking>();
    r.add<dumperArow>();
    r.add<CheckDropedIce>();
    r.add<LoaderTruckToolInput>();
    r.add<LoaderTruckToolWorking>();
    r.add<loaderTruckworking>();
    r.add<PlowTruckToolInput>();
    r.add<PlowTruckToolWorking>();
    r.add<plowTruckWorking>();
    r.add<PlowIceField>();
    r.add<TaskArrow>();
    r.add<stoneDestructor>();
    r.add<cudedropscript>();
    r.add<checkdropedsurface>();
    r.add<DrillerWorking>();
    r.add<cutterworking>();
    r.add<WorkRing>();
    r.add<BucketMark>();
    r.add<LostLoad>();
    r.add<HandOverNotice>();
    r.add<ParkedNotice>();
    r.add<DumperGauge>();
}

// Static members outlive the components that write them, so a flag set by a held lever would
// otherwise carry over. Classes whose state sits in their instances have no line here.
void ResetEarthStatics() {
    // The excavator's input also does this in its own Start; a repeat does no harm, as it just
    // writes false and zero again.
    ExcavatorWorkingToolsInput::ResetStatics();
    craneworking::ResetStatics();
    ScoopWorking::ResetStatics();
    // The dumper's input declares no Start, so apart from a panel release this call is what clears
    // its two flags.
    DumperWorkingToolInput::ResetStatics();
    LoaderTruckToolInput::ResetStatics();
    PlowTruckToolInput::ResetStatics();
}

} // namespace gb
