#pragma once
// Registers the components of platform/geometry/ with the type registry.
namespace gb {

class TypeRegistry;

void RegisterGeometryTypes(TypeRegistry& r);

} // namespace gb
