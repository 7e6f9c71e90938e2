/*
 * Passes registration and static reset on to the script folders, both in the same order; a new
 * folder needs a line in both functions, or its statics carry over.
 */
#include "scripts/GameTypes.h"

#include "platform/reflect/TypeRegistry.h"

void RegisterGameTypes(gb::TypeRegistry& r) {
    gb::RegisterStateScripts(r);
    gb::RegisterMenuScripts(r);
    gb::RegisterDrivingScripts(r);
    gb::RegisterMachineScripts(r);
    gb::RegisterEarthScripts(r);
    gb::RegisterLiftingScripts(r);
    gb::RegisterStoryScripts(r);
}

void ResetGameStatics() {
    gb::ResetStateStatics();
    gb::ResetMenuStatics();
    gb::ResetDrivingStatics();
    gb::ResetMachineStatics();
    gb::ResetEarthStatics();
    gb::ResetLiftingStatics();
    gb::ResetStoryStatics();
}
