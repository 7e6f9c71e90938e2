/*
 * Adds the lifting components to the type registry and clears the static state that three of them
 * keep between scenes. LiftingLibrary.cpp defines two functions with the same names and
 * parameters, so one program can link only one of the two files.
 */
#include "scripts/GameTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "scripts/machines/lifting/ChangeChainTexture.h"
#include "scripts/machines/lifting/CraneWrokingToolInput.h"
#include "scripts/machines/lifting/ForkLifter.h"
#include "scripts/machines/lifting/ForkLifterMast.h"
#include "scripts/machines/lifting/LoadingControlScript.h"
#include "scripts/machines/lifting/Longcraneworking.h"
#include "scripts/machines/lifting/MixerTruckDrum.h"
#include "scripts/machines/lifting/MixerTruckParking.h"
#include "scripts/machines/lifting/RepairRoad.h"
#include "scripts/machines/lifting/HookArrow.h"
#include "scripts/machines/lifting/HookSign.h"
#include "scripts/machines/lifting/HookTouch.h"
#include "scripts/machines/lifting/HookView.h"
#include "scripts/machines/lifting/TowArmKeys.h"
#include "scripts/machines/lifting/hookAttach.h"
#include "scripts/machines/lifting/hookworking.h"
#include "scripts/machines/lifting/streamRollerTyresMovement.h"
#include "scripts/machines/lifting/streamWorking.h"

namespace gb {

// A new component needs its header included above, because add takes the type itself as a template
// argument, and a line of its own here.
void RegisterLiftingScripts(TypeRegistry& r) {
    r.add<RepairRoad>();
    r.add<streamRollerTyresMovement>();
    r.add<streamWorking>();
    r.add<MixerTruckParking>();
    r.add<MixerTruckDrum>();
    r.add<ForkLifter>();
    r.add<ForkLifterMast>();
    r.add<CraneWrokingToolInput>();
    r.add<Longcraneworking>();
    r.add<hookAttach>();
    r.add<HookArrow>();
    r.add<HookSign>();
    r.add<HookTouch>();
    r.add<HookView>();
    r.add<TowArmKeys>();
    r.add<ChangeChainTexture>();
    r.add<LoadingControlScript>();
    r.add<hookworking>();
}

// A component that gains static state needs a line here too, or its values carry over.
void ResetLiftingStatics() {
    MixerTruckParking::ResetStatics();
    CraneWrokingToolInput::ResetStatics();
    hookAttach::ResetStatics();
}

} // namespace gb
