/*
 * Offers a registration hook that adds nothing to the registry.
 */
#include "platform/app/Libraries.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

void RegisterCoreLibrary(TypeRegistry&) {}

} // namespace gb
