/*
 * Adds the navigation agent component to the given type registry.
 */
#include "platform/nav/NavTypes.h"

#include "platform/nav/NavMeshAgent.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

void RegisterNavTypes(TypeRegistry& r) { r.add<NavMeshAgent>(); }

} // namespace gb
