#include "scripts/GameTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "scripts/machines/ContactRelay.h"
#include "scripts/machines/LeverKeys.h"

namespace gb {

void RegisterMachineScripts(TypeRegistry& r) {
    r.add<LeverKeys>();
    r.add<ContactRelay>();
}

void ResetMachineStatics() { LeverKeys::ResetStatics(); }

} // namespace gb
