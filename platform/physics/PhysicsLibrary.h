#pragma once
// Registers the components of platform/physics/ with the type registry.
namespace gb {

class TypeRegistry;

void RegisterPhysicsLibrary(TypeRegistry& r);

} // namespace gb
