/*
 * Hands the registry to five script groups in turn; a separate function resets the statics of the
 * state, menu, driving and earth scripts.
 */
#include "scripts/GameLibrary.h"

#include "platform/reflect/TypeRegistry.h"

void RegisterGameLibrary(gb::TypeRegistry& r) {
    gb::RegisterStateScripts(r);
    gb::RegisterMenuScripts(r);
    gb::RegisterDrivingScripts(r);
    gb::RegisterLiftingScripts(r);
    gb::RegisterEarthScripts(r);
}

void ResetGameStatics() {
    gb::ResetStateStatics();
    gb::ResetMenuStatics();
    gb::ResetDrivingStatics();
    gb::ResetEarthStatics();
}
