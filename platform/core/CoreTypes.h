#pragma once
// Registers the components of platform/core/ with the type registry.
namespace gb {

class TypeRegistry;

void RegisterCoreTypes(TypeRegistry& r);

} // namespace gb
