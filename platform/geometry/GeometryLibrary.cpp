/*
 * Adds the RamLink component to the type registry it is given.
 */
#include "platform/geometry/GeometryLibrary.h"

#include "platform/geometry/RamLink.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

void RegisterGeometryLibrary(TypeRegistry& r) { r.add<RamLink>(); }

} // namespace gb
