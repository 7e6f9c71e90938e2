/*
 * Registers SoundManager as the sole driving component, with no statics to reset.
 */
#include "scripts/GameLibrary.h"

#include "platform/reflect/TypeRegistry.h"
#include "scripts/driving/SoundManager.h"

namespace gb {

void RegisterDrivingScripts(TypeRegistry& r) {
    r.add<SoundManager>();
}

void ResetDrivingStatics() {}

} // namespace gb
