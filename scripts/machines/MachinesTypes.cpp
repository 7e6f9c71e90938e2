/*
 * Adds the shared machine components to the type registry and passes the reset of machine statics
 * on to LeverKeys.
 */
#include "scripts/GameTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "scripts/machines/ContactRelay.h"
#include "scripts/machines/LeverKeys.h"
#include "scripts/machines/LoadMark.h"

namespace gb {

void RegisterMachineScripts(TypeRegistry& r) {
    r.add<LeverKeys>();
    r.add<ContactRelay>();
    r.add<LoadMark>();
}

void ResetMachineStatics() { LeverKeys::ResetStatics(); }

} // namespace gb
