#pragma once
// Registers the components of platform/anim/ with the type registry.
namespace gb {

class TypeRegistry;

void RegisterAnimLibrary(TypeRegistry& r);

} // namespace gb
