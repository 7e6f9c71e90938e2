/*
 * Empty versions of the two earth hooks: they register and reset nothing.
 */
#include "scripts/GameLibrary.h"

#include "platform/reflect/TypeRegistry.h"

namespace gb {

void RegisterEarthScripts(TypeRegistry&) {}

void ResetEarthStatics() {}

} // namespace gb
