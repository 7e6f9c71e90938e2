/*
 * Makes the navigation agent component known to the type registry.
 */
#include "platform/nav/NavLibrary.h"

#include "platform/nav/NavMeshAgent.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

void RegisterNavLibrary(TypeRegistry& r) { r.add<NavMeshAgent>(); }

} // namespace gb
