/*
 * Adds RamLink to the given registry, making it known there.
 */
#include "platform/geometry/GeometryTypes.h"

#include "platform/geometry/RamLink.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

void RegisterGeometryTypes(TypeRegistry& r) { r.add<RamLink>(); }

} // namespace gb
