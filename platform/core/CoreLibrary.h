#pragma once
// Registers the components of platform/core/ with the type registry.
namespace gb {

class TypeRegistry;

void RegisterCoreLibrary(TypeRegistry& r);

} // namespace gb
